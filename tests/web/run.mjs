// The web build in a real browser: Debian's Chromium, headless, as a phone (390 x 844 CSS
// pixels, 3 device pixels each, touch). Plays the first level with touch gestures, checks that
// the progress survives a reload, that a blocked IndexedDB still plays, the autoplay, the input
// script hook, the mouse and the page without WebGL 2.
//   node tests/web/run.mjs [build/web]
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, PHONE } from "./browser.mjs";
import { Touch, drag, frames, openGame, slide, state, tapControl, waitForState } from "./game.mjs";
import { decodePng, differingShare, pictureStats } from "./png.mjs";
import { serve } from "./server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, "../../build/web"));
const outDir = path.resolve(webDir, "../web-test");
mkdirSync(outDir, { recursive: true });

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok     ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAILED ${name}: ${error.message}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Every page's console errors and uncaught exceptions, by page.
const consoleErrors = [];
function watchConsole(page, label) {
  page.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(`${label}: ${message.text()}`);
  });
  page.on("pageerror", (error) => consoleErrors.push(`${label}: ${error.message}`));
}

const BLOCK_INDEXEDDB = () => {
  Object.defineProperty(window, "indexedDB", {
    configurable: true,
    get() {
      return {
        open() {
          throw new DOMException("The user denied permission to access the database.", "SecurityError");
        },
      };
    },
  });
};

// Headless Chromium lets sound start without a touch; a phone's browser does not. This one
// holds every new audio context suspended until the page resumes it, as a phone would; while
// window.refuseSound is set it refuses to resume, as a browser that does not count a touch as
// leave to play.
const HOLD_SOUND = () => {
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...options) {
      super(...options);
      this.suspend();
    }

    resume() {
      return window.refuseSound ? Promise.resolve() : super.resume();
    }
  };
};

const HIDE_WEBGL2 = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return type === "webgl2" ? null : getContext.call(this, type, ...rest);
  };
};

function screenshotStats(buffer, name) {
  writeFileSync(path.join(outDir, name), buffer);
  return decodePng(buffer);
}

function expectPicture(picture, what) {
  const stats = pictureStats(picture);
  expect(stats.colours >= 40, `${what}: only ${stats.colours} colours`);
  expect(stats.commonestShare < 0.6, `${what}: one colour covers ${(stats.commonestShare * 100).toFixed(0)}%`);
  expect(stats.darkShare < 0.5, `${what}: ${(stats.darkShare * 100).toFixed(0)}% is black`);
}

function blockOf(state, id) {
  return state.blocks.find((block) => block.id === id);
}

// The game's plan once at least `count` of its blocks can be pressed.
async function planFromButtons(page, count) {
  const until = Date.now() + 20000;
  while (Date.now() < until) {
    const plan = await page.evaluate(() => window.cellmates.dropPlan());
    if (plan.length >= count && plan.slice(0, count).every((step) => step.from)) return plan;
    await page.waitForTimeout(100);
  }
  throw new Error(`no plan of ${count} blocks`);
}

// Plays the open level by touch from the game's own plan; returns the screenshot taken after
// the first drop.
async function playLevelByTouch(page, touch) {
  let playShot = null;
  for (let drops = 0; ; drops++) {
    // The next block of the game's own solution, once its button is back in the bar.
    let step = null;
    const until = Date.now() + 30000;
    while (Date.now() < until) {
      const plan = await page.evaluate(() => window.cellmates.dropPlan());
      const s = await state(page);
      if (s.windows.win.alpha > 0 || (plan.length === 0 && drops > 0)) return playShot;
      if (plan.length > 0 && plan[0].from) {
        step = plan[0];
        break;
      }
      await page.waitForTimeout(100);
    }
    if (!step) throw new Error("no block to drop");
    if (drops > 10) throw new Error("the level does not end");
    await drag(page, touch, step.from, step.to);
    await waitForState(page, (s) => s.blocks.some((b) => b.id === step.id && b.placed) ||
      s.windows.win.alpha > 0, `block ${step.id} in place`, 30000);
    if (drops === 0) {
      await page.waitForTimeout(400);
      playShot = await page.screenshot();
    }
  }
}

const server = await serve([webDir, path.join(here, "fixtures")]);
const browser = await launch();
try {
  // The phone: touch play, win, claim, reload.
  const phone = await browser.newContext(PHONE);
  await phone.addInitScript(HOLD_SOUND);
  const page = await phone.newPage();
  watchConsole(page, "phone");
  const touch = new Touch(await phone.newCDPSession(page));
  let beforeReload = null;

  await check("the page opens and fills the phone's screen", async () => {
    await openGame(page, server.url + "?seed=3");
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return {
        css: [box.width, box.height], pixels: [canvas.width, canvas.height],
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        touchAction: getComputedStyle(canvas).touchAction,
        viewport: document.querySelector("meta[name=viewport]").content,
        loading: getComputedStyle(document.getElementById("loading")).display,
        storage: window.cellmates.storageProblem(),
        sound: window.Module.SDL2 && window.Module.SDL2.audioContext
          ? window.Module.SDL2.audioContext.state : "none",
      };
    });
    expect(layout.css[0] === 390 && layout.css[1] === 844, `canvas is ${layout.css} CSS pixels`);
    expect(layout.pixels[0] === 1170 && layout.pixels[1] === 2532, `canvas has ${layout.pixels} pixels`);
    expect(layout.scroll[0] <= 390 && layout.scroll[1] <= 844, `the page scrolls: ${layout.scroll}`);
    expect(layout.touchAction === "none", `touch-action is ${layout.touchAction}`);
    expect(/user-scalable=no/.test(layout.viewport), `viewport: ${layout.viewport}`);
    expect(layout.loading === "none", "the loading indicator is still shown");
    expect(layout.storage === "", `storage: ${layout.storage}`);
    // Browsers hold sound back until the first touch; the game's sounds wait for it.
    expect(layout.sound === "suspended", `sound before any touch: ${layout.sound}`);
    const s = await state(page);
    expect(s.audio.mixedToEnd === 0 && s.audio.lapsed === 0, `sound before any touch: ${JSON.stringify(s.audio)}`);
    expect(s.gameStatus === "Menu" && s.levelID === 0, `opened at ${s.gameStatus} ${s.levelID}`);
    const start = s.controls.start;
    expect(start.x > 0 && start.x < 390 && start.y > 0 && start.y < 844, `start at ${start.x},${start.y}`);
    // Rectangles too are [left, top, width, height] in CSS pixels.
    const [left, top, width, height] = start.rect;
    expect(left < start.x && start.x < left + width && top < start.y && start.y < top + height,
      `start at ${start.x},${start.y} outside its rect ${start.rect}`);
    expect(s.view.every((v, i) => Math.abs(v - [0, 0, 390, 844][i]) < 1), `view ${s.view}`);
  });

  let playShot = null;
  await check("a tap starts and touch drags finish the first level with three stars", async () => {
    await tapControl(page, "start");
    await waitForState(page, (s) => s.gameStatus === "Ride", "play to start");
    const sound = await page.evaluate(() => window.Module.SDL2.audioContext.state);
    expect(sound === "running", `sound after the first tap: ${sound}`);
    // The tap's own sound is heard to its end, not lost while the output was starting.
    await waitForState(page, (x) => x.audio.mixedToEnd >= 1, "the first tap's sound to be mixed", 10000);
    const heard = (await state(page)).audio;
    expect(heard.lapsed === 0, `sounds lost at the first tap: ${JSON.stringify(heard)}`);
    const grid = (await state(page)).grid;
    const [gx, gy, gw, gh] = grid.screenRect;
    expect(gx >= 0 && gy >= 0 && gx + gw <= 390 && gy + gh <= 844, `grid rect ${grid.screenRect}`);
    for (const [row, column, x, y, w, h] of grid.cellRects) {
      expect(x >= gx - 1 && y >= gy - 1 && x + w <= gx + gw + 1 && y + h <= gy + gh + 1,
        `cell ${row},${column} at ${[x, y, w, h]} outside the grid's ${grid.screenRect}`);
    }
    playShot = await playLevelByTouch(page, touch);
    const won = await waitForState(page, (s) => s.windows.win.alpha > 0.99 && s.windows.win.interactable &&
      s.win.stars.length === 3 && s.win.stars.every((scale) => scale > 0.99), "the win window with 3 stars", 40000);
    expect(won.starsCollected === 3, `stars collected: ${won.starsCollected}`);
  });

  await check("screenshots of play and of the win window show the game", async () => {
    expect(playShot, "no screenshot of play");
    const play = screenshotStats(playShot, "play.png");
    const win = screenshotStats(await page.screenshot(), "win.png");
    expect(play.width === 1170 && play.height === 2532, `play screenshot is ${play.width}x${play.height}`);
    expectPicture(play, "play");
    expectPicture(win, "win");
    const changed = differingShare(play, win);
    expect(changed > 0.1, `the win window changed only ${(changed * 100).toFixed(1)}% of the screen`);
  });

  await check("the claim credits the coins and a reload keeps them and the next level", async () => {
    const before = await state(page);
    await tapControl(page, "claim");
    // The win credits the coins; the claim moves on to the next level.
    expect(before.money > 0, `no coins credited by the win: ${before.money}`);
    beforeReload = await waitForState(page, (s) => s.levelID === before.levelID + 1 && s.money >= before.money,
      "the claim to move on", 40000);
    await page.evaluate(() => window.cellmates.saved());
    await page.reload();
    await page.waitForFunction(() => window.cellmates && window.cellmates.firstFrameMs() !== null);
    const after = await waitForState(page, (s) => s.frame > 2, "the reloaded game");
    expect(after.money === beforeReload.money, `coins ${after.money} after the reload, ${beforeReload.money} before`);
    expect(after.levelID === beforeReload.levelID, `level ${after.levelID} after the reload, ${beforeReload.levelID} before`);
  });
  await check("several fingers: a take-over leaves the old block loose and dark, a resting finger makes no removal", async () => {
    await tapControl(page, "start");
    await waitForState(page, (s) => s.gameStatus === "Ride", "play to start");
    const [first] = await planFromButtons(page, 3);
    await drag(page, touch, first.from, first.to);
    await waitForState(page, (s) => blockOf(s, first.id)?.placed, `block ${first.id} in place`);
    await page.waitForTimeout(800);  // its move into the cells is over

    // A finger resting on free ground, then another finger's short tap on the placed block.
    const undo = (await state(page)).controls.undo;
    await touch.down(1, 195, undo.y - 90);  // free ground above the controls
    await page.waitForTimeout(2000);
    const resting = (await state(page)).fingers;
    expect(resting.length === 1 && Math.abs(resting[0].x - 195) < 2 && Math.abs(resting[0].y - (undo.y - 90)) < 2,
      `the resting finger in CSS pixels at 195,${undo.y - 90}: ${JSON.stringify(resting)}`);
    const placed = blockOf(await state(page), first.id);
    await touch.down(2, placed.screen.x, placed.screen.y);
    await page.waitForTimeout(200);
    await touch.up(2);
    await page.waitForTimeout(2000);
    expect(blockOf(await state(page), first.id)?.placed, "a short tap took the placed block out");
    await touch.up(1);

    // A second press on a button takes the drag over; the first block stays where it was.
    const [second] = await planFromButtons(page, 2);  // the bar closed up behind the first
    await touch.down(1, second.from.x, second.from.y);
    await slide(page, touch, 1, second.from, second.to);
    let s = await waitForState(page, (x) => blockOf(x, second.id)?.lit > 0, "the dragged block's markers");
    const third = (await planFromButtons(page, 2)).find((step) => step.id !== second.id);
    await touch.down(2, third.from.x, third.from.y);
    await frames(page, 3);
    s = await state(page);
    const left = blockOf(s, second.id);
    expect(left && !left.placed && left.lit === 0, `the block left behind: ${JSON.stringify(left)}`);
    await slide(page, touch, 2, third.from, third.to);
    await touch.up(2);
    await waitForState(page, (x) => blockOf(x, third.id)?.placed, `block ${third.id} in place`);
    await touch.up(1);
    await page.waitForTimeout(1000);
    s = await state(page);
    const loose = blockOf(s, second.id);
    expect(loose && !loose.placed && loose.lit === 0, `the loose block after both fingers: ${JSON.stringify(loose)}`);

    // It can be picked up again and finishes the level.
    await playLevelByTouch(page, touch);
    await waitForState(page, (x) => x.windows.win.interactable, "the win window", 40000);
  });
  await phone.close();

  await check("with IndexedDB blocked the game plays from memory and says so", async () => {
    const blocked = await browser.newContext(PHONE);
    await blocked.addInitScript(BLOCK_INDEXEDDB);
    const p = await blocked.newPage();
    watchConsole(p, "blocked");
    await openGame(p, server.url);
    const problem = await p.evaluate(() => window.cellmates.storageProblem());
    expect(/blocked/.test(problem), `storage problem: "${problem}"`);
    const notice = await p.evaluate(() => {
      const element = document.getElementById("notice");
      return { shown: getComputedStyle(element).display !== "none", text: element.textContent };
    });
    expect(notice.shown && /not be kept/.test(notice.text), `notice: ${JSON.stringify(notice)}`);
    await tapControl(p, "start");
    await waitForState(p, (s) => s.gameStatus === "Ride", "play to start");
    await playLevelByTouch(p, new Touch(await blocked.newCDPSession(p)));
    await waitForState(p, (s) => s.windows.win.interactable, "the win window");
    await blocked.close();
  });

  await check("sounds from before the output starts lapse unheard; the touch that starts it is heard", async () => {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(HOLD_SOUND);
    await context.addInitScript(() => { window.refuseSound = true; });
    const p = await context.newPage();
    watchConsole(p, "sound");
    await openGame(p, server.url);
    await tapControl(p, "start");  // its sounds wait for an output that does not start
    await waitForState(p, (s) => s.gameStatus === "Ride", "play to start");
    await waitForState(p, (s) => s.audio.lapsed >= 1, "the unheard sounds to lapse", 15000);
    await p.waitForTimeout(1500);
    const before = (await state(p)).audio;
    expect(before.mixedToEnd === 0, `mixed without an output: ${JSON.stringify(before)}`);
    await p.evaluate(() => { window.refuseSound = false; });
    const undo = (await state(p)).controls.undo;
    await p.touchscreen.tap(195, undo.y - 90);  // free ground above the controls
    const after = (await waitForState(p, (s) => s.audio.mixedToEnd >= 1, "the tap's sound to be mixed", 10000)).audio;
    expect(after.lapsed === before.lapsed, `sounds lapsed after the output started: ${JSON.stringify(after)}`);
    expect(after.mixedToEnd <= after.played - before.played,
      `a sound from before the output started was heard: ${JSON.stringify({ before, after })}`);
    await context.close();
  });

  await check("the autoplay of three levels ends", async () => {
    const context = await browser.newContext(PHONE);
    const p = await context.newPage();
    watchConsole(p, "autoplay");
    await openGame(p, server.url + "?autoplay=3&seed=5");
    await p.waitForFunction(() => window.cellmates.ended() !== null, null, { timeout: 400000 });
    const ended = await p.evaluate(() => window.cellmates.ended());
    expect(ended.code === 0, `the run ended with ${ended.code}`);
    const last = await state(p);
    expect(last.levelID === 3, `the autoplay stopped at level ${last.levelID}`);
    await context.close();
  });

  await check("an input script beside the page plays and ends", async () => {
    const context = await browser.newContext(PHONE);
    const p = await context.newPage();
    watchConsole(p, "script");
    await openGame(p, server.url + "?script=start.txt");
    await p.waitForFunction(() => window.cellmates.ended() !== null, null, { timeout: 30000 });
    const last = await state(p);
    expect(last.gameStatus === "Ride", `after the script the game is at ${last.gameStatus}`);
    await context.close();
  });

  await check("the mouse plays too", async () => {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const p = await context.newPage();
    watchConsole(p, "mouse");
    await openGame(p, server.url);
    const s = await waitForState(p, (x) => x.controls.start && x.controls.start.visible, "the start control");
    await p.mouse.click(s.controls.start.x, s.controls.start.y);
    await waitForState(p, (x) => x.gameStatus === "Ride", "play to start");
    await context.close();
  });

  await check("without WebGL 2 the page says so", async () => {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(HIDE_WEBGL2);
    const p = await context.newPage();
    await p.goto(server.url);
    const shown = await p.evaluate(() => {
      const problem = document.getElementById("problem");
      return getComputedStyle(problem).display !== "none" ? problem.textContent : "";
    });
    expect(/WebGL 2/.test(shown), `message: "${shown}"`);
    await context.close();
  });

  await check("no page logged a console error", async () => {
    expect(consoleErrors.length === 0, consoleErrors.slice(0, 5).join(" | "));
  });
} finally {
  await browser.close();
  await server.close();
}

const passed = results.filter((r) => r.ok).length;
const failed = results.length - passed;
console.log(`web tests: ${passed} passed, ${failed} failed (screenshots in ${outDir})`);
process.exit(failed === 0 ? 0 : 1);
