#!/usr/bin/env bash
# A save must never leave the level counter ahead of the player record. The bot wins every level
# with three stars (1500 coins), so an unbroken run keeps money = 1500 x LevelID. Each run below
# is killed right after one more flush to disk than the last, so every commit of the first
# levels' saves is in turn the last thing the game did.
source "$(dirname "$0")/lib.sh"

[ -n "${CELLMATES_SYNC_FAULT:-}" ] || fail "CELLMATES_SYNC_FAULT names no fault library"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# The money in the stored record, or "none".
stored_money() {
  local record
  record=$(store_get "$1" PlayerData)
  [ -n "$record" ] || { echo none; return; }
  printf '%s' "$record" | python3 -c "import json,sys; print(json.load(sys.stdin)['money'])"
}

killed=0
saved_levels=0
for n in $(seq 1 40); do
  data="$WORK/data-$n"
  status=0
  CELLMATES_KILL_AFTER_SYNC=$n LD_PRELOAD="$CELLMATES_SYNC_FAULT" \
    "$BIN" --headless --seed 3 --autoplay 6 --data-dir "$data" >/dev/null 2>"$WORK/run.err" ||
    status=$?
  # Past the last flush of six levels the run ends on its own: the sweep has covered them.
  [ "$status" -eq 0 ] && break
  [ "$status" -eq 137 ] || { tail -5 "$WORK/run.err"; fail "sync $n: the run exited with $status"; }
  killed=$((killed + 1))
  [ -e "$data/store.db" ] || continue
  # Killed before the store had its table.
  level=$(store_get "$data" LevelID 2>/dev/null) || continue
  money=$(stored_money "$data")
  if [ -z "$level" ] || [ "$level" = 0 ]; then
    [ "$money" = none ] || [ "$money" = 0 ] ||
      fail "killed after sync $n: no level saved but the record holds $money coins"
    continue
  fi
  saved_levels=$((saved_levels > level ? saved_levels : level))
  [ "$money" = "$((1500 * level))" ] ||
    fail "killed after sync $n: LevelID is $level but the record holds $money coins (expected $((1500 * level)))"
done

[ "$killed" -ge 6 ] || fail "only $killed runs were killed at a flush"
[ "$saved_levels" -ge 3 ] || fail "the kills never got past $saved_levels saved levels"
echo "ok: $killed runs killed at successive flushes, up to LevelID $saved_levels, money = 1500 x LevelID each time"
