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
echo "ok"
