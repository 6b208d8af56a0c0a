#!/usr/bin/env bash
# Twelve levels by the bot on a fresh data folder: the level order, the analytics, the store.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"
run_game --autoplay 12 --data-dir "$data" --state-out "$WORK/state.json" || fail "autoplay did not finish"

# The stored level counter advanced once per claim.
[ "$(store_get "$data" LevelID)" = "12" ] || fail "LevelID is $(store_get "$data" LevelID), not 12"
store_get "$data" PlayerData | python3 -c "import json,sys; d=json.load(sys.stdin); assert d['money'] > 0, d" \
  || fail "the player record holds no money after twelve wins"

# Analytics: twelve starts reported, and eleven wins before the twelfth start... one finish per win.
starts=$(grep -c '"event":"game_started"' "$data/analytics.jsonl")
finishes=$(grep -c '"event":"game_finished","completed":true' "$data/analytics.jsonl")
[ "$starts" -ge 12 ] || fail "only $starts level starts reported"
[ "$finishes" -eq 12 ] || fail "$finishes wins reported, expected 12"

# The scenes played: the designed levels in order (sixty of them, so all twelve here).
python3 - "$data/cellmates.log" <<'PY' || fail "the level order is wrong"
import re, sys
scenes = []
for line in open(sys.argv[1]):
    m = re.search(r"scene loaded: Level_(\d+)", line)
    if m:
        scenes.append(int(m.group(1)))
# The first scene opens twice (the program's first scene, then the level the manager picks).
played = scenes[1:13]
assert played == list(range(12)), scenes
PY
[ "$(json_get "$WORK/state.json" "['levelID']")" = "12" ] || fail "the snapshot's levelID is not 12"
echo "ok"
