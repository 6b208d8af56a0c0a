#!/usr/bin/env bash
# The bot plays while the process is stopped at moments drawn from a fixed seed, by SIGKILL and
# SIGTERM in turn. After every stop the store must be a sound database whose player record parses
# and whose level counter is an integer that never went back and holds every save the run got
# past; and since the bot wins every level with three stars (1500 coins), the record's money must
# be 1500 x the level counter: a level counter saved without its record would break that. A
# SIGTERM in play must end the run cleanly (status 0). A normal run then carries on from there.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"
kills=${CRASH_KILLS:-80}

# Kill moments drawn from a fixed seed: every fifth one counts from the launch and falls in the
# start-up (the store opening, the first scene loading) or just after it; the others wait until
# the run has claimed 0 to 3 levels (each claim saves, then loads the next scene) and then a
# little longer, so they land in play however fast this build runs (sanitizers slow it down).
mapfile -t moments < <(python3 - "$kills" <<'PY'
import random, sys
rng = random.Random(20240611)
for i in range(int(sys.argv[1])):
    if i % 5 == 0:
        print(f"launch 0 {rng.uniform(0.005, 0.25):.3f}")
    else:
        print(f"play {rng.randint(0, 3)} {rng.uniform(0.0, 0.3):.3f}")
PY
)

# Waits until the run has loaded `2 + claims` scenes (the first scene opens twice, then one per
# claimed level), or has ended; true when it got there. Each run writes a log of its own: with one
# shared file, a busy machine could let this read the last run's lines before the new run had
# truncated the file (or before it had started at all), and stop it far too early.
wait_for_play() {
  local want=$(( 2 + $2 ))
  for _ in $(seq 6000); do
    [ "$(grep -c "scene loaded: " "$3")" -ge "$want" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# The checks read a copy of the store as the kill left it (with its write-ahead log), so that
# the next run, not the checking tool, is the one that recovers the log in the data folder.
copy="$WORK/copy"
mkdir -p "$copy"

# The value under a key and its SQLite type, "|"-separated; empty when the key is absent.
typed_value() {
  sqlite3 "$copy/store.db" "SELECT typeof(value) || '|' || value FROM prefs WHERE key = '$1';"
}

# The money in the copied store's record, or "none".
copied_money() {
  local record
  record=$(sqlite3 "$copy/store.db" "SELECT value FROM prefs WHERE key = 'PlayerData';")
  [ -n "$record" ] || { echo none; return; }
  printf '%s' "$record" | python3 -c "import json,sys; print(json.load(sys.stdin)['money'])"
}

level=0         # the counter after the last kill
mid_play=0      # kills that landed after at least one save of their run
hot_logs=0      # kills that left a write-ahead log for the next run to recover
sigkills=0
sigterms=0
for i in "${!moments[@]}"; do
  read -r from claims delay <<<"${moments[$i]}"
  signal=KILL
  [ $(( i % 2 )) -eq 1 ] && signal=TERM
  log="$WORK/run-$i.err"
  "$BIN" --headless --seed "$i" --autoplay 100000 --data-dir "$data" >/dev/null 2>"$log" &
  pid=$!
  if [ "$from" = "play" ]; then
    wait_for_play "$pid" "$claims" "$log" || { tail -5 "$log"; fail "kill $i: the run never reached play"; }
  fi
  sleep "$delay"
  kill "-$signal" "$pid" 2>/dev/null || { tail -5 "$log"; fail "kill $i: the run ended on its own"; }
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$signal" = KILL ]; then
    [ "$status" -eq 137 ] || fail "kill $i: the run was not killed (status $status)"
    sigkills=$(( sigkills + 1 ))
  else
    # Only a SIGTERM at launch, before the game could install its handler, may end it hard.
    [ "$status" -eq 0 ] || { [ "$from" = launch ] && [ "$status" -eq 143 ]; } ||
      { tail -5 "$log"; fail "kill $i: SIGTERM ended the run with status $status"; }
    sigterms=$(( sigterms + 1 ))
  fi

  # Killed before the data folder or the store file existed (a busy machine starts slowly): only
  # possible before anything was ever saved.
  if [ ! -e "$data/store.db" ]; then
    [ "$level" -eq 0 ] || fail "kill $i: the store file is gone"
    continue
  fi
  grep -q "Could not open the store" "$log" &&
    fail "kill $i: the run refused the store that the last kill left"
  rm -f "$copy"/store.db*
  cp "$data"/store.db* "$copy/"
  [ -s "$copy/store.db-wal" ] && hot_logs=$(( hot_logs + 1 ))
  check=$(sqlite3 "$copy/store.db" "PRAGMA integrity_check;") || fail "kill $i: sqlite3 cannot open the store"
  [ "$check" = "ok" ] || fail "kill $i: integrity_check says: $check"
  # Killed before the store had its table: only possible before anything was ever saved.
  tables=$(sqlite3 "$copy/store.db" "SELECT count(*) FROM sqlite_master WHERE name = 'prefs';")
  if [ "$tables" -eq 0 ]; then
    [ "$level" -eq 0 ] || fail "kill $i: the prefs table is gone"
    continue
  fi

  stored=$(typed_value LevelID)
  if [ -z "$stored" ]; then
    [ "$level" -eq 0 ] || fail "kill $i: LevelID disappeared (it was $level)"
    now=0
  else
    [ "${stored%%|*}" = "integer" ] || fail "kill $i: LevelID is not an integer: $stored"
    now=${stored#*|}
  fi
  [ "$now" -ge "$level" ] || fail "kill $i: LevelID went back from $level to $now"

  # Every claim whose save returned was followed by the next level's load line; the first
  # scene is loaded twice (the program's first scene, then the level picked).
  loads=$(grep -c "scene loaded: " "$log" || true)
  saved=$(( loads > 2 ? loads - 2 : 0 ))
  [ "$now" -ge $(( level + saved )) ] ||
    fail "kill $i: $saved saves returned but LevelID only went from $level to $now"
  [ "$now" -le $(( level + saved + 1 )) ] ||
    fail "kill $i: LevelID went from $level to $now after $saved claims"
  [ "$saved" -gt 0 ] && mid_play=$(( mid_play + 1 ))

  record=$(typed_value PlayerData)
  if [ -n "$record" ]; then
    [ "${record%%|*}" = "text" ] || fail "kill $i: PlayerData is stored as ${record%%|*}"
    printf '%s' "${record#*|}" | python3 -c "import json,sys; assert isinstance(json.load(sys.stdin), dict)" ||
      fail "kill $i: PlayerData does not parse: ${record#*|}"
  else
    [ "$now" -eq 0 ] || fail "kill $i: LevelID is $now but there is no PlayerData"
  fi
  money=$(copied_money)
  if [ "$money" = none ]; then
    [ "$now" -eq 0 ] || fail "kill $i: LevelID is $now but the record is gone"
  else
    [ "$money" -eq $(( 1500 * now )) ] ||
      fail "kill $i (SIG$signal): LevelID is $now but the record holds $money coins, not $(( 1500 * now ))"
  fi
  level=$now
done

[ "$mid_play" -ge $(( kills / 3 )) ] || fail "only $mid_play of $kills kills came after a save"
[ "$level" -gt 0 ] || fail "no level was ever saved"

run_game --autoplay 1 --data-dir "$data" || fail "the run after the kills failed"
[ "$(store_get "$data" LevelID)" = "$(( level + 1 ))" ] ||
  fail "after the kills LevelID is $(store_get "$data" LevelID), expected $(( level + 1 ))"
grep -q "Stored PlayerData is unreadable" "$WORK/err.txt" && fail "the record was unreadable after the kills"
[ "$sigkills" -ge 40 ] && [ "$sigterms" -ge 40 ] || fail "only $sigkills SIGKILLs and $sigterms SIGTERMs"
echo "ok: $sigkills SIGKILLs and $sigterms SIGTERMs survived, $mid_play of them mid-play, $hot_logs" \
  "left a log to recover; money = 1500 x LevelID after each; LevelID $level, then $(( level + 1 ))" \
  "after a normal run"
