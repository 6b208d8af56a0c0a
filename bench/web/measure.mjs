// Figures of the web build in headless Chromium (SwiftShader on the CPU): the size of what a
// phone downloads, raw and gzipped; the time from navigation to the first frame of the first
// level; frames per second on the menu, during a touch drag and during the win's burst, at
// 390 x 844 CSS pixels and 3 device pixels each (or SCALE), with the time the game's own frame
// work takes on the page's thread (the rest of a frame is the browser drawing it).
//   node bench/web/measure.mjs [build/web] [SCALE]
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { launch, PHONE } from "../../tests/web/browser.mjs";
import { Touch, drag, openGame, state, tapControl, waitForState } from "../../tests/web/game.mjs";
import { serve } from "../../tests/web/server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, "../../build/web"));
const scale = Number(process.argv[3] || PHONE.deviceScaleFactor);
const RUNS = 3;

function sizes() {
  let raw = 0, zipped = 0;
  const lines = [];
  for (const name of ["index.html", "cellmates-page.js", "cellmates.js", "cellmates.wasm", "cellmates.data"]) {
    const bytes = readFileSync(path.join(webDir, name));
    const gz = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    zipped += gz;
    lines.push(`${name.padEnd(18)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KB raw ${(gz / 1024).toFixed(0).padStart(6)} KB gzipped`);
  }
  lines.push(`${"all".padEnd(18)} ${(raw / 1024).toFixed(0).padStart(6)} KB raw ${(zipped / 1024).toFixed(0).padStart(6)} KB gzipped`);
  return lines;
}

// Counts animation frames and the game's own frames while `during` runs (or for `seconds`).
// The game's frame work is one main-loop step of the page; its length is timed around it.
async function frameRate(page, during, seconds = 3) {
  await page.evaluate(() => {
    window.__frames = 0;
    window.__counting = true;
    window.__steps = [];
    const count = () => { if (!window.__counting) return; window.__frames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    let started = 0;
    Module.preMainLoop = () => { started = performance.now(); };
    Module.postMainLoop = () => { if (window.__counting) window.__steps.push(performance.now() - started); };
    window.__from = performance.now();
  });
  const game0 = (await state(page)).frame;
  if (during) await during();
  else await page.waitForTimeout(seconds * 1000);
  const game1 = (await state(page)).frame;
  const [count, ms, steps] = await page.evaluate(() => {
    window.__counting = false;
    return [window.__frames, performance.now() - window.__from, window.__steps];
  });
  return { browser: (count * 1000) / ms, game: ((game1 - game0) * 1000) / ms, work: steps.length ? median(steps) : NaN };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve([webDir]);
const browser = await launch();
const firstFrames = [], menu = [], drags = [], bursts = [];
try {
  for (let run = 0; run < RUNS; run++) {
    const context = await browser.newContext({ ...PHONE, deviceScaleFactor: scale });
    const page = await context.newPage();
    await openGame(page, server.url + "?seed=3");
    firstFrames.push(await page.evaluate(() => window.cellmates.firstFrameMs()));
    menu.push(await frameRate(page, null, 3));
    await tapControl(page, "start");
    await waitForState(page, (s) => s.gameStatus === "Ride", "play");
    const touch = new Touch(await context.newCDPSession(page));
    for (let drops = 0; drops < 6; drops++) {
      let plan = [];
      const until = Date.now() + 30000;
      while (Date.now() < until && !(plan.length > 0 && plan[0].from)) {
        if ((await state(page)).windows.win.alpha > 0) break;
        plan = await page.evaluate(() => window.cellmates.dropPlan());
        await page.waitForTimeout(100);
      }
      if (!(plan.length > 0 && plan[0].from)) break;
      const step = plan[0];
      const isLast = plan.length === 1;
      if (drops === 0) {
        drags.push(await frameRate(page, () => drag(page, touch, step.from, step.to, { steps: 60 })));
      } else {
        await drag(page, touch, step.from, step.to);
      }
      await waitForState(page, (s) => s.blocks.some((b) => b.id === step.id && b.placed), "the drop", 30000);
      if (isLast) {
        // The grid is full: the burst and the win window's entrance follow.
        bursts.push(await frameRate(page, null, 3));
        break;
      }
    }
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

const fps = (list, key) => median(list.map((x) => x[key])).toFixed(1);
const rate = (list) => list.length
  ? `browser ${fps(list, "browser")}  game ${fps(list, "game")}  frame work ${fps(list, "work")} ms`
  : "-";
console.log(`web build figures (headless Chromium, SwiftShader, 390x844 at ${scale} device pixels)`);
for (const line of sizes()) console.log("  " + line);
console.log(`  navigation to first frame  median ${median(firstFrames).toFixed(0)} ms of ${firstFrames.map((x) => x.toFixed(0)).join(", ")}`);
console.log(`  menu   fps  ${rate(menu)}`);
console.log(`  drag   fps  ${rate(drags)}`);
console.log(`  burst  fps  ${rate(bursts)}`);
