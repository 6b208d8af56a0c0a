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
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat, width, height = 8, b"", 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
        channels = {2: 3, 6: 4}[ctype]
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * channels
rows, prev = [], bytearray(stride)
i = 0
for y in range(height):
    f = raw[i]; line = bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
    for x in range(stride):
        a = line[x - channels] if x >= channels else 0
        b = prev[x]; c = prev[x - channels] if x >= channels else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line)); prev = line
def band(y0, y1):
    colours = set()
    for y in range(int(y0 * height), int(y1 * height), 7):
        for x in range(0, width, 11):
            p = rows[y][x * channels:x * channels + 3]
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
