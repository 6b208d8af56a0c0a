#!/usr/bin/env bash
# SIGTERM and SIGINT stop the game as a quit does: status 0, the snapshot and statistics asked
# for are written, the store is closed (its write-ahead log folded back), headless and windowed.
source "$(dirname "$0")/lib.sh"

# Starts a game (the arguments), waits until it plays, sends the signal, checks the clean stop.
stop_with() {
  local signal=$1 name=$2
  shift 2
  local data="$WORK/data-$name"
  rm -f "$WORK/state.json"
  "$@" --seed 4 --autoplay 100000 --data-dir "$data" --state-out "$WORK/state.json" --stats \
    >"$WORK/out.txt" 2>"$WORK/err.txt" &
  local pid=$! status=0
  # Until a level has been won and saved (three scenes opened): time-bound, for slow machines.
  local deadline=$(( $(date +%s) + 300 ))
  until [ "$(grep -c "scene loaded: " "$WORK/err.txt")" -ge 3 ]; do
    kill -0 "$pid" 2>/dev/null || { tail -5 "$WORK/err.txt"; fail "$name: the game ended on its own"; }
    [ "$(date +%s)" -lt "$deadline" ] || fail "$name: no level was won in 300 s"
    sleep 0.02
  done
  kill "-$signal" "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { tail -5 "$WORK/err.txt"; fail "$name: SIG$signal ended the game with status $status"; }
  grep -q "^stats: frames=" "$WORK/out.txt" || fail "$name: no stats line after SIG$signal"
  [ "$(json_get "$WORK/state.json" "['frame']")" -gt 0 ] || fail "$name: the snapshot has no frames"
  [ ! -s "$data/store.db-wal" ] || fail "$name: the store was left open (its log is not folded back)"
  [ "$(store_get "$data" LevelID)" -ge 1 ] || fail "$name: the level reached before the stop was not kept"
}

stop_with TERM headless-term "$BIN" --headless
stop_with INT headless-int "$BIN" --headless
if "$BIN" --help | grep -q -- "--screenshot"; then
  stop_with TERM windowed-term env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BIN" --fixed-dt 0.008333
fi
echo "ok: SIGTERM and SIGINT stop the game cleanly"
