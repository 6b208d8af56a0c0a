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

# A level outside the build list is refused before the first frame with the range, also with
# --autoplay (which would otherwise never end: the timeout catches that).
count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['scenes']))" "$SRC/assets/build.json" 2>/dev/null || echo "")
status=0
timeout 10 "$BIN" --headless --debug-level 999 --autoplay 4 --data-dir "$WORK/far" \
  >"$WORK/far.txt" 2>&1 || status=$?
[ "$status" = 2 ] || { cat "$WORK/far.txt"; fail "--debug-level 999 ended with status $status, not 2"; }
grep -q "outside the build list: the levels are 0 to " "$WORK/far.txt" ||
  { cat "$WORK/far.txt"; fail "the message does not name the range"; }
[ -z "$count" ] || grep -q "0 to $((count - 1))" "$WORK/far.txt" || fail "the range is not 0 to $((count - 1))"

# A debug win leaves the player's place alone; after two claims the run is on level 4, each
# scene after the first played as its own level.
data="$WORK/kept"
mkdir -p "$data"
run_game --autoplay 1 --data-dir "$data" || fail "the first normal run failed"
sqlite3 "$data/store.db" "UPDATE prefs SET value = 25 WHERE key = 'LevelID';"
run_game --debug-level 2 --autoplay 2 --data-dir "$data" --state-out "$WORK/after.json" ||
  fail "the debug run failed"
[ "$(store_get "$data" LevelID)" = "25" ] || fail "a debug run stored LevelID $(store_get "$data" LevelID)"
python3 - "$WORK/after.json" <<'PY' || fail "the second level of the debug run was not the next one"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["levelID"] == 4 and state["scene"]["buildIndex"] == 4, (state["levelID"], state["scene"])
PY
echo "ok"
