#!/usr/bin/env bash
# One game per data folder: a second game on a folder in use says so and exits 3 at once,
# without touching the first game's store or log; the lock ends with the first game, even killed.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"

# Starts a long headless game on the data folder and waits until it has opened its first scene.
start_first_game() {
  "$BIN" --headless --seed 1 --autoplay 100000 --data-dir "$data" >/dev/null 2>"$WORK/first.err" &
  first=$!
  # A failing check must not leave a game playing on for hours behind the suite.
  trap 'kill -KILL "$first" 2>/dev/null || true; rm -rf "$WORK"' EXIT
  for _ in $(seq 3000); do
    grep -q "scene loaded: " "$WORK/first.err" && return 0
    kill -0 "$first" 2>/dev/null || fail "the first game ended on its own"
    sleep 0.01
  done
  fail "the first game never opened a scene"
}

# Runs a second game on the same folder; its status in $status, its stderr in $WORK/second.err.
second_game() {
  local started
  started=$(date +%s%N)
  set +e
  timeout 10 "$@" --data-dir "$data" >/dev/null 2>"$WORK/second.err"
  status=$?
  set -e
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
}

start_first_game
log_lines=$(wc -l <"$data/cellmates.log")
second_game "$BIN" --headless --seed 2 --autoplay 3
[ "$status" -eq 3 ] || { cat "$WORK/second.err"; fail "a second headless game exited with $status, not 3"; }
grep -q "Another game is already using the data folder" "$WORK/second.err" ||
  fail "the second game did not say why: $(cat "$WORK/second.err")"
# How quickly it gives up is a figure, not a check: a sanitizer build on a loaded machine starts
# slower than a second, while a start that waited for the lock would run into the timeout above.
refused_ms=$elapsed_ms
grep -q "Another game" "$data/cellmates.log" && fail "the second game wrote into the first one's log"

if "$BIN" --help | grep -q -- "--screenshot"; then
  second_game env SDL_VIDEODRIVER=offscreen "$BIN" --frames 5
  [ "$status" -eq 3 ] || fail "a second windowed game exited with $status, not 3"
  grep -q "Another game is already using the data folder" "$WORK/second.err" ||
    fail "the second windowed game did not say why"
fi

# The first game is still playing and saving after the refused starts.
[ "$(wc -l <"$data/cellmates.log")" -ge "$log_lines" ] || fail "the first game's log shrank"
kill -0 "$first" || fail "the first game died when the second one started"
kill -KILL "$first"
wait "$first" 2>/dev/null || true

# A killed game leaves no lock behind.
second_game "$BIN" --headless --seed 2 --autoplay 1
[ "$status" -eq 0 ] || { tail -5 "$WORK/second.err"; fail "after the first game was killed the next one exited with $status"; }
echo "ok: a second game on a folder in use exits 3 in ${refused_ms} ms; a killed game leaves no lock"
