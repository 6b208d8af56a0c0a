#!/usr/bin/env bash
# The landing markers show on screen while a block is dragged over them, over the dragged block
# itself and over a placed one: in each marked cell the screenshot has the marker's dark edge and
# its own colour, which the same cell does not have once the finger has moved off the grid.
source "$(dirname "$0")/lib.sh"

command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 0; }
shot() {  # NAME: the first level, block 0 placed, block 1 dragged; LAST is the final move
  cat >"$WORK/$1.script" <<S
wait 1.0
tap start
wait 0.6
down-button 0
wait 0.1
move-cell 1 0
wait 0.3
up
wait 0.8
down-button 1
wait 0.1
$2
wait 0.6
dump $WORK/$1.json
S
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
    "$BIN" --data-dir "$WORK/data-$1" --fixed-dt 0.008333 --seed 3 --window 720x1280 \
    --script "$WORK/$1.script" --screenshot "$WORK/$1.png" \
    >"$WORK/out-$1.txt" 2>&1 || { tail -20 "$WORK/out-$1.txt"; fail "the windowed run $1 failed"; }
}
# Over free cells (ticks), over the placed block (crosses), and off the grid (no markers).
shot fits "move-cell 1 2"
shot misfit "move-cell 1 1"
shot off "move 360 1100"

python3 - "$WORK" <<'PY' || fail "the landing markers are not visible"
import json, sys
from screenshot_pixels import Screenshot
work = sys.argv[1]

def counts(pixel, rect, colour):
    x0, y0, w, h = rect
    dark = own = 0
    for y in range(int(y0 + h * 0.1), int(y0 + h * 0.9)):
        for x in range(int(x0 + w * 0.1), int(x0 + w * 0.9)):
            p = pixel(x, y)
            dark += max(p) < 45
            own += all(abs(p[k] - colour[k]) < 40 for k in range(3))
    return dark, own

off_pixel = Screenshot(f"{work}/off.png").at
off = json.load(open(f"{work}/off.json"))
assert off["grid"]["markers"] == [], off["grid"]["markers"]
for name, kind, colour in (("fits", "fits", (0xAA, 0xE8, 0xFF)), ("misfit", "misfit", (0x7A, 0x16, 0x40))):
    state = json.load(open(f"{work}/{name}.json"))
    pixel = Screenshot(f"{work}/{name}.png").at
    rects = {(r, c): rect for r, c, *rect in state["grid"]["cellRects"]}
    marked = [(r, c) for r, c, k in state["grid"]["markers"] if k == kind]
    assert len(marked) == 2, state["grid"]["markers"]
    for cell in marked:
        dark, own = counts(pixel, rects[cell], colour)
        dark0, own0 = counts(off_pixel, rects[cell], colour)
        area = rects[cell][2] * rects[cell][3] * 0.64
        print(name, cell, "dark", dark, dark0, "own", own, own0, "of", int(area))
        assert dark > 0.01 * area and dark > 4 * dark0 + 20, (name, cell, dark, dark0)
        assert own > 0.05 * area and own > 4 * own0 + 20, (name, cell, own, own0)
PY
echo "ok"
