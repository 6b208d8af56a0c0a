#!/usr/bin/env bash
# A second run on the same data folder continues where the first one stopped.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"
run_game --autoplay 2 --data-dir "$data" || fail "the first run failed"
money1=$(store_get "$data" PlayerData | python3 -c "import json,sys; print(json.load(sys.stdin)['money'])")
run_game --autoplay 1 --data-dir "$data" --state-out "$WORK/state.json" || fail "the second run failed"
[ "$(store_get "$data" LevelID)" = "3" ] || fail "LevelID is $(store_get "$data" LevelID), not 3"
money2=$(store_get "$data" PlayerData | python3 -c "import json,sys; print(json.load(sys.stdin)['money'])")
[ "$money2" -gt "$money1" ] || fail "the bank did not grow across runs ($money1 -> $money2)"

# An upgrade bought in the middle of a level keeps the counter on that level: the next start
# opens the same unfinished level.
bought="$WORK/bought"
run_game --autoplay 1 --data-dir "$bought" || fail "the winning run failed"
printf 'wait 1\ntap start\nwait 0.5\ntap upgrade-0\nwait 0.5\n' >"$WORK/buy.script"
run_game --data-dir "$bought" --script "$WORK/buy.script" || fail "the buying run failed"
store_get "$bought" PlayerData | grep -q '"upgradeLevel":2' || fail "nothing was bought"
[ "$(store_get "$bought" LevelID)" = "1" ] ||
  fail "a purchase on level 1 stored LevelID $(store_get "$bought" LevelID)"
echo "ok"
