// Driving the game page: waiting on its state, real touch gestures through the DevTools
// protocol, and frames of the page's own clock.
export async function openGame(page, url, { timeout = 30000 } = {}) {
  await page.goto(url);
  await page.waitForFunction(
    () => window.cellmates && (window.cellmates.firstFrameMs() !== null || window.cellmates.ended()),
    null, { timeout });
}

export function state(page) {
  return page.evaluate(() => window.cellmates.state());
}

/// Polls the game state until `test(state)` holds; returns that state.
export async function waitForState(page, test, what, timeout = 20000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 400)}`);
}

/// Waits for `count` animation frames of the page.
export function frames(page, count = 1) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

/// Touches through the DevTools protocol: each press or move is one touch event with every
/// finger that is on the screen, as a phone's browser sends them.
export class Touch {
  constructor(cdp) {
    this.cdp = cdp;
    this.fingers = new Map();
  }

  points() {
    return [...this.fingers].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
  }

  async down(id, x, y) {
    this.fingers.set(id, { x, y });
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: this.points() });
  }

  async move(id, x, y) {
    this.fingers.set(id, { x, y });
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: this.points() });
  }

  // The protocol's touchEnd names the fingers that lift, not those that stay.
  async up(id) {
    const lifted = this.points().filter((point) => point.id === id);
    this.fingers.delete(id);
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: lifted });
  }
}

/// Finger `id`, already down at `from`, slides to `to` over `steps` frames and rests there.
export async function slide(page, touch, id, from, to, { steps = 12 } = {}) {
  await frames(page, 3);
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    await touch.move(id, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    await frames(page, 1);
  }
  await frames(page, 5);
}

/// A finger pressed on `from`, slid to `to`, held still, then lifted.
export async function drag(page, touch, from, to, { id = 1, steps = 12 } = {}) {
  await touch.down(id, from.x, from.y);
  await slide(page, touch, id, from, to, { steps });
  await touch.up(id);
}

export async function tapControl(page, role) {
  const s = await waitForState(page, (x) => x.controls[role] && x.controls[role].visible,
    `the ${role} control`);
  await page.touchscreen.tap(s.controls[role].x, s.controls[role].y);
}
