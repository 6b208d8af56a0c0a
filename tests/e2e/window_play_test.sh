#!/usr/bin/env bash
# A level played in a real window under Xvfb through the window's event queue: every block is
# first clicked quickly (press and release drained into one frame, so it is refused at the bar
# and its button must come back), then dragged onto its cells. The grid fills, the win window
# gives 3 stars, and the game is quit on the win window without a claim; the next start shows
# the coins and the next level.
source "$(dirname "$0")/lib.sh"

command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 0; }
data="$WORK/data"

# The level's grid and blocks, from a headless look at it.
printf 'wait 0.5\ndump %s\n' "$WORK/level.json" >"$WORK/look.script"
run_game --data-dir "$WORK/look" --script "$WORK/look.script" || fail "the first look failed"

python3 - "$WORK/level.json" "$WORK" >"$WORK/play.script" <<'PY' || fail "no solution to play"
import json, sys
state = json.load(open(sys.argv[1]))
work = sys.argv[2]
cells = {tuple(c) for c in state["grid"]["cells"]}
shapes = {p["id"]: [(r, c) for r, c, _ in p["cells"]] for p in state["presets"]}
order = sorted(cells)

def solve(free, left):
    if not free:
        return []
    target = min(free)
    for block in left:
        # A block's rows count away from the viewer, the grid's rows towards it.
        for dr, dc in shapes[block]:
            origin = (target[0] + dr, target[1] - dc)
            covered = {(origin[0] - r, origin[1] + c) for r, c in shapes[block]}
            if covered <= free:
                rest = solve(free - covered, [b for b in left if b != block])
                if rest is not None:
                    return [(block, origin)] + rest
    return None

plan = solve(set(cells), sorted(shapes))
assert plan is not None and len(plan) == len(shapes), plan
print("wait 1\ntap start\nwait 0.6")
for i, (block, (r, c)) in enumerate(plan):
    print(f"down-button {block}\nup\nwait 0.6\ndump {work}/quick{i}.json")
    print(f"down-button {block}\nwait 0.1\nmove-cell {r} {c}\nwait 0.3\nup\nwait 0.8")
print(f"wait 8\ndump {work}/win.json")
PY

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
  "$BIN" --data-dir "$data" --fixed-dt 0.008333 --script "$WORK/play.script" \
  >"$WORK/window.txt" 2>&1 || { tail -20 "$WORK/window.txt"; fail "the windowed run failed"; }

printf 'wait 0.5\ndump %s\n' "$WORK/relaunch.json" >"$WORK/relaunch.script"
run_game --data-dir "$data" --script "$WORK/relaunch.script" || fail "the relaunch failed"

python3 - "$WORK" <<'PY' || fail "the level was not played and kept as it should"
import glob, json, os, sys
w = sys.argv[1]
quick = sorted(glob.glob(os.path.join(w, "quick*.json")))
assert quick, "no quick click was dumped"
for path in quick:
    state = json.load(open(path))
    assert all(b["active"] and b["scale"] > 0.99 for b in state["buttons"]
               if not any(p["id"] == b["id"] for p in state["blocks"])), (path, state["buttons"])
    assert not [b for b in state["blocks"] if not b["placed"]], (path, state["blocks"])
win = json.load(open(os.path.join(w, "win.json")))
assert win["grid"]["fill"] == 100, win["grid"]
assert win["starsCollected"] == 3, win["starsCollected"]
assert win["windows"]["win"]["alpha"] > 0.99, win["windows"]["win"]
assert len(win["win"]["stars"]) == 3 and min(win["win"]["stars"]) > 0.99, win["win"]["stars"]
assert win["money"] > 0, win["money"]
again = json.load(open(os.path.join(w, "relaunch.json")))
assert again["player"]["money"] == win["money"], (again["player"], win["money"])
assert again["levelID"] == 1 and again["scene"]["buildIndex"] == 1, (again["levelID"], again["scene"])
PY
echo "ok"
