#!/usr/bin/env bash
# --debug-level N opens level N with the game state manager in debug mode; its keys answer.
source "$(dirname "$0")/lib.sh"

cat >"$WORK/debug.script" <<SCRIPT
wait 1
dump $WORK/opened.json
tap start
wait 0.5
key W
wait 0.1
key W
wait 0.1
dump $WORK/keys.json
key E
wait 1
dump $WORK/lose.json
SCRIPT
run_game --debug-level 3 --data-dir "$WORK/data" --script "$WORK/debug.script" || fail "the run failed"
python3 - "$WORK" <<'PY' || fail "debug mode did not behave"
import json, os, sys
w = sys.argv[1]
opened = json.load(open(os.path.join(w, "opened.json")))
assert opened["scene"]["buildIndex"] == 3, opened["scene"]
assert opened["debugMode"] is True and opened["levelID"] == 3, opened
keys = json.load(open(os.path.join(w, "keys.json")))
assert keys["levelID"] == 5, keys["levelID"]          # W twice: the counter only
assert keys["scene"]["buildIndex"] == 3, keys["scene"]  # no scene was loaded
lose = json.load(open(os.path.join(w, "lose.json")))
assert lose["windows"]["lose"]["alpha"] > 0.5, lose["windows"]
assert lose["gameStatus"] == "Menu"
PY
echo "ok"
