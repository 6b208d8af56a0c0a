#!/usr/bin/env bash
# Undo, the hint and upgrades that pay, played through an input script: a placement taken back
# with the undo control, the hints followed to a full grid, three upgrades bought with the
# first level's money, and the second level won by its hints with the bonus on the win window.
source "$(dirname "$0")/lib.sh"

W="$WORK"
cat >"$W/first.script" <<SCRIPT
wait 1
tap start
wait 0.6
dump $W/start.json
down-button 0
wait 0.1
move-cell 1 0
wait 0.3
up
wait 0.8
dump $W/placed.json
tap undo
wait 0.8
dump $W/undone.json
tap hint
wait 0.3
dump $W/hint.json
SCRIPT
run_game --data-dir "$W/data1" --script "$W/first.script" || fail "the first run failed"

python3 - "$W" <<'PY' || fail "undo or hint did not behave"
import json, sys, os
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n)))
start, placed, undone, hint = (load(n) for n in ("start.json", "placed.json", "undone.json", "hint.json"))
assert start["undo"] == {"available": False}, start["undo"]
assert start["controls"]["undo"]["visible"] and start["controls"]["hint"]["visible"]
assert placed["undo"]["available"] and placed["grid"]["occupied"], placed["grid"]
assert placed["grid"]["fillLabel"] == "FILL %d %%" % placed["grid"]["fill"], placed["grid"]
assert undone["grid"]["occupied"] == [] and not undone["undo"]["available"], undone["grid"]
assert undone["buttons"] == start["buttons"] and undone["money"] == start["money"]
h = hint["hint"]
assert h["kind"] == "place" and h["blockId"] in range(len(hint["presets"])), h
assert hint["hintButton"]["price"] == 0, hint["hintButton"]
PY

# Level 0 by hand, upgrades, then level 1 by the hints the game shows (read from each dump).
solve() {  # $1: script so far; appends the hint-following drops until the grid is full
  local script="$1"
  for step in 1 2 3 4 5 6 7 8; do
    cp "$script" "$W/probe.script"
    printf 'tap hint\nwait 0.3\ndump %s\n' "$W/probe.json" >>"$W/probe.script"
    run_game --data-dir "$W/probe-$step" --script "$W/probe.script" || fail "probe run failed"
    local move
    move="$(python3 -c "
import json; d = json.load(open('$W/probe.json')); h = d.get('hint')
print('' if not h else '%d %d %d' % (h['blockId'], h['start'][0], h['start'][1]))")"
    [ -z "$move" ] && return 0
    set -- $move
    printf 'down-button %s\nwait 0.1\nmove-cell %s %s\nwait 0.3\nup\nwait 0.8\n' "$1" "$2" "$3" \
      >>"$script"
  done
}
cat >"$W/bonus.script" <<SCRIPT
wait 1
tap start
wait 0.6
SCRIPT
solve "$W/bonus.script"
cat >>"$W/bonus.script" <<SCRIPT
wait 8
tap claim
wait 2
tap upgrade-0
wait 0.2
tap upgrade-0
wait 0.2
tap upgrade-1
wait 0.5
dump $W/bought.json
SCRIPT
solve "$W/bonus.script"
printf 'wait 8\ndump %s\n' "$W/bonus.json" >>"$W/bonus.script"
run_game --data-dir "$W/data2" --script "$W/bonus.script" || fail "the bonus run failed"

python3 - "$W" <<'PY' || fail "the upgrades did not pay"
import json, sys, os
w = sys.argv[1]
bought = json.load(open(os.path.join(w, "bought.json")))
win = json.load(open(os.path.join(w, "bonus.json")))
assert bought["money"] == 1500 - 110 - 133 - 110, bought["money"]
assert win["starsCollected"] == 3 and win["windows"]["win"]["alpha"] > 0.99, win["windows"]
assert win["win"]["rewardLabel"] == "1500" and win["win"]["bonus"] == 90, win["win"]
assert win["win"]["bonusLabel"] == "+ 90", win["win"]
assert win["money"] == bought["money"] + 1590, win["money"]
PY
echo "ok"
