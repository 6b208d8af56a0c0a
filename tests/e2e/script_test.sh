#!/usr/bin/env bash
# The first level played by hand through an input script: the menu waits, a drop that does not
# fit, a hold removal, the drops that fill the grid, the win window, the claim, the next level.
source "$(dirname "$0")/lib.sh"

W="$WORK"
cat >"$W/level0.script" <<SCRIPT
wait 1
dump $W/menu.json
tap start
wait 0.6
dump $W/started.json
# the square cannot sit on the last column: it falls back into the bar
down-button 0
wait 0.1
move-cell 1 2
wait 0.3
up
wait 0.6
dump $W/misfit.json
# the post fits at the left; then a finger held on it takes it out again
down-button 1
wait 0.1
move-cell 1 0
wait 0.3
up
wait 0.8
dump $W/post.json
down-cell 1 0
wait 1.4
up
wait 0.5
dump $W/removed.json
# the drops that fill the grid
down-button 0
wait 0.1
move-cell 1 0
wait 0.3
up
wait 0.8
down-button 1
wait 0.1
move-cell 1 2
wait 0.3
up
wait 12
dump $W/win.json
tap claim
wait 1
dump $W/next.json
SCRIPT

run_game --data-dir "$W/data" --script "$W/level0.script" || fail "the script run failed"

python3 - "$W" <<'PY' || fail "the first level did not play as expected"
import json, sys, os
w = sys.argv[1]
def load(name):
    return json.load(open(os.path.join(w, name)))

menu = load("menu.json")
assert menu["gameStatus"] == "Menu", menu["gameStatus"]
assert menu["windows"]["menu"]["alpha"] > 0.99, menu["windows"]
assert menu["scene"]["buildIndex"] == 0

started = load("started.json")
assert started["gameStatus"] == "Ride"
assert started["windows"]["inGame"]["alpha"] > 0.99
assert len(started["grid"]["cells"]) == 6 and started["grid"]["occupied"] == []

misfit = load("misfit.json")
assert misfit["blocks"] == [], misfit["blocks"]
assert misfit["grid"]["occupied"] == []
assert all(b["active"] for b in misfit["buttons"]), misfit["buttons"]

post = load("post.json")
assert len(post["blocks"]) == 1 and post["blocks"][0]["placed"], post["blocks"]
assert sorted(post["grid"]["occupied"]) == [[0, 0], [1, 0]], post["grid"]
assert post["grid"]["fill"] == 34

removed = load("removed.json")
assert removed["blocks"] == [], removed["blocks"]
assert removed["grid"]["occupied"] == [], removed["grid"]
assert all(b["active"] for b in removed["buttons"]), removed["buttons"]

win = load("win.json")
assert win["grid"]["fill"] == 100
assert win["starsCollected"] == 3, win["starsCollected"]
assert win["windows"]["win"]["alpha"] > 0.99, win["windows"]
assert [round(s, 2) for s in win["win"]["stars"]] == [1.0, 1.0, 1.0], win["win"]
assert win["win"]["rewardLabel"] == "1500", win["win"]
assert win["win"]["claimScale"] > 0.99, win["win"]
assert win["money"] == 1500, win["money"]  # credited at the end of the fade-in

nxt = load("next.json")
assert nxt["scene"]["buildIndex"] == 1, nxt["scene"]
assert nxt["levelID"] == 1
assert nxt["gameStatus"] == "Ride", nxt["gameStatus"]
assert nxt["windows"]["menu"]["alpha"] < 0.01, nxt["windows"]
assert nxt["player"]["money"] == 1500, nxt["player"]  # the claim saved the record
PY
echo "ok"
