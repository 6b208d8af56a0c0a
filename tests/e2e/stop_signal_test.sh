#!/usr/bin/env bash
# SIGTERM and SIGINT stop the game as a quit does: status 0, the snapshot and statistics asked
# for are written, the store is closed (its write-ahead log folded back), headless and windowed.
source "$(dirname "$0")/lib.sh"

# Starts a game (the arguments), waits until it plays, sends the signal, checks the clean stop.
stop_with() {
  local signal=$1 name=$2
  shift 2
  local data="$WORK/data-$name"
  # Files of their own per run: the shell truncates a reused log only once the child runs, so a
  # wait on a shared one could read the last run's scenes and signal a game not yet started.
  local out="$WORK/out-$name.txt" err="$WORK/err-$name.txt" state="$WORK/state-$name.json"
  "$@" --seed 4 --autoplay 100000 --data-dir "$data" --state-out "$state" --stats \
    >"$out" 2>"$err" &
  local pid=$! status=0
  # A failing check must not leave a game playing on behind the suite.
  trap 'kill -KILL '"$pid"' 2>/dev/null || true; rm -rf "$WORK"' EXIT
  # Until a level has been won and saved (three scenes opened): time-bound, for slow machines.
  local deadline=$(( $(date +%s) + 300 ))
  until [ "$(grep -c "scene loaded: " "$err")" -ge 3 ]; do
    kill -0 "$pid" 2>/dev/null || { tail -5 "$err"; fail "$name: the game ended on its own"; }
    [ "$(date +%s)" -lt "$deadline" ] || fail "$name: no level was won in 300 s"
    sleep 0.02
  done
  kill "-$signal" "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { tail -5 "$err"; fail "$name: SIG$signal ended the game with status $status"; }
  grep -q "^stats: frames=" "$out" || fail "$name: no stats line after SIG$signal"
  [ "$(json_get "$state" "['frame']")" -gt 0 ] || fail "$name: the snapshot has no frames"
  [ ! -s "$data/store.db-wal" ] || fail "$name: the store was left open (its log is not folded back)"
  [ "$(store_get "$data" LevelID)" -ge 1 ] || fail "$name: the level reached before the stop was not kept"
}

stop_with TERM headless-term "$BIN" --headless
stop_with INT headless-int "$BIN" --headless
if "$BIN" --help | grep -q -- "--screenshot"; then
  # The GL driver's own libraries leave allocations behind at exit that a sanitizer build would
  # report as leaks of ours; the windowed e2e test turns leak checks off for the same reason.
  stop_with TERM windowed-term env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$BIN" --fixed-dt 0.008333
fi
echo "ok: SIGTERM and SIGINT stop the game cleanly"
