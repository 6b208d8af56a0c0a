#!/usr/bin/env bash
# A windowed run under Xvfb writes a screenshot that shows the sky, the grid and the bar.
source "$(dirname "$0")/lib.sh"

command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 0; }
printf 'wait 1\ntap start\nwait 1\n' >"$WORK/start.script"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
  "$BIN" --data-dir "$WORK/data" --fixed-dt 0.008333 --script "$WORK/start.script" \
  --screenshot "$WORK/shot.png" \
  >"$WORK/out.txt" 2>&1 || { tail -20 "$WORK/out.txt"; fail "the windowed run failed"; }
[ -s "$WORK/shot.png" ] || fail "no screenshot was written"

python3 - "$WORK/shot.png" <<'PY' || fail "the screenshot does not look like the game"
import sys
from screenshot_pixels import Screenshot
shot = Screenshot(sys.argv[1])
width, height = shot.width, shot.height
def band(y0, y1):
    colours = set()
    for y in range(int(y0 * height), int(y1 * height), 7):
        for x in range(0, width, 11):
            p = shot.from_top(x, y)
            colours.add((p[0] // 16, p[1] // 16, p[2] // 16))
    return colours
top, middle, bottom = band(0.0, 0.15), band(0.35, 0.65), band(0.82, 1.0)
everything = top | middle | bottom
assert len(everything) > 40, f"only {len(everything)} colours: a blank or flat image"
assert len(middle) > 10, "the middle (the grid) is flat"
assert len(bottom) > 5, "the bottom (the bar) is flat"
assert top != middle, "the sky and the grid look the same"
PY
echo "ok"
