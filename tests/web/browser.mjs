// Debian's Chromium, headless, through playwright-core (no browser download). WebGL 2 comes
// from SwiftShader on the CPU. The browser is found on PATH or named by CELLMATES_CHROMIUM.
import { chromium } from "playwright-core";
import { accessSync, constants } from "node:fs";
import path from "node:path";

export function findChromium() {
  if (process.env.CELLMATES_CHROMIUM) return process.env.CELLMATES_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // keep looking
      }
    }
  }
  throw new Error("no chromium on PATH (install it with tools/install-deps.sh web)");
}

export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--no-first-run",
    ],
  });
}

/// A phone in portrait: 390 x 844 CSS pixels at 3 device pixels each, with touch.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
