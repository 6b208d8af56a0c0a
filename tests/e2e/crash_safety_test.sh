#!/usr/bin/env bash
# The bot plays while the process is killed (SIGKILL) at moments drawn from a fixed seed. After
# every kill the store must be a sound database whose player record parses and whose level
# counter is an integer that never went back and holds every save the run got past; a normal
# run then carries on from there.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"
kills=${CRASH_KILLS:-32}

# How long a level takes on this machine (a sanitizer build is ten times slower than a release
# one): the mean time over the ten levels, from the log's millisecond stamps of their loads.
"$BIN" --headless --seed 1 --autoplay 10 --data-dir "$WORK/pace" >/dev/null 2>"$WORK/pace.err" ||
  fail "the pace run failed"
level_s=$(python3 - "$WORK/pace.err" <<'PY'
import datetime, re, sys
stamps = [datetime.datetime.fromisoformat(m.group(1)) for m in
          (re.match(r"(\S+) INFO +scene loaded: ", line) for line in open(sys.argv[1])) if m]
# The program's first scene comes before the ten levels' loads and the one after the last claim.
print(f"{(stamps[-1] - stamps[1]).total_seconds() / 10:.3f}")
PY
)

# Kill moments drawn from a fixed seed: every fifth one counts from the launch and falls in the
# start-up (the store opening, the first scene loading) or just after it; the others count from
# the start of play, in levels' worth of time, so they land in play at any machine's pace.
mapfile -t moments < <(python3 - "$kills" "$level_s" <<'PY'
import random, sys
rng = random.Random(20240611)
level = float(sys.argv[2])
for i in range(int(sys.argv[1])):
    if i % 5 == 0:
        print(f"launch {rng.uniform(0.005, 0.25):.3f}")
    else:
        print(f"play {rng.uniform(0.5, 3.5) * level:.3f}")
PY
)

# Waits until the run has loaded the level it plays (after the program's first scene), or has
# ended; true when play began.
wait_for_play() {
  for _ in $(seq 3000); do
    [ "$(grep -c "scene loaded: " "$WORK/run.err")" -ge 2 ] && return 0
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

level=0         # the counter after the last kill
mid_play=0      # kills that landed after at least one save of their run
hot_logs=0      # kills that left a write-ahead log for the next run to recover
for i in "${!moments[@]}"; do
  read -r from delay <<<"${moments[$i]}"
  "$BIN" --headless --seed "$i" --autoplay 100000 --data-dir "$data" \
    >/dev/null 2>"$WORK/run.err" &
  pid=$!
  if [ "$from" = "play" ]; then
    wait_for_play "$pid" || { tail -5 "$WORK/run.err"; fail "kill $i: the run never reached play"; }
  fi
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || { tail -5 "$WORK/run.err"; fail "kill $i: the run ended on its own"; }
  wait "$pid" 2>/dev/null && fail "kill $i: the run was not killed"

  grep -q "Could not open the store" "$WORK/run.err" && fail "kill $i: the run refused the store the last kill left"
  rm -f "$copy"/store.db*
  cp "$data"/store.db* "$copy/" 2>/dev/null || true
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
  loads=$(grep -c "scene loaded: " "$WORK/run.err" || true)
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
  level=$now
done

[ "$mid_play" -ge $(( kills / 4 )) ] || fail "only $mid_play of $kills kills came after a save"
[ "$level" -gt 0 ] || fail "no level was ever saved"

run_game --autoplay 1 --data-dir "$data" || fail "the run after the kills failed"
[ "$(store_get "$data" LevelID)" = "$(( level + 1 ))" ] ||
  fail "after the kills LevelID is $(store_get "$data" LevelID), expected $(( level + 1 ))"
grep -q "Stored PlayerData is unreadable" "$WORK/err.txt" && fail "the record was unreadable after the kills"
echo "ok: $kills kills survived, $mid_play of them mid-play, $hot_logs left a log to recover" \
  "(a level takes $level_s s); LevelID $level, then $(( level + 1 )) after a normal run"
