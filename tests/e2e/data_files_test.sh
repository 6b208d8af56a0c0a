#!/usr/bin/env bash
# Files of the data folder that are not what they should be: a FIFO under the log's or the
# analytics queue's name is refused without freezing the start; the write-access probe never
# follows a planted link nor stays behind (also on a full disk); a queue cut mid-line is repaired
# before the next line goes in, so every line a reader sees parses.
source "$(dirname "$0")/lib.sh"

# 1. FIFOs with no reader: open() on them would wait forever.
d="$WORK/fifos"
mkdir -p "$d"
mkfifo "$d/analytics.jsonl" "$d/cellmates.log"
code=0
timeout 60 "$BIN" --headless --seed 7 --autoplay 1 --data-dir "$d" >"$WORK/out.txt" 2>"$WORK/err.txt" || code=$?
[ "$code" -eq 0 ] || { tail -5 "$WORK/err.txt"; fail "FIFOs in the data folder: the run ended with $code"; }
grep -q "The log file $d/cellmates.log cannot be opened: it is not a regular file" "$WORK/err.txt" ||
  fail "the FIFO log was not refused with a message"
grep -q "Analytics: could not append to \"$d/analytics.jsonl\": it is not a regular file" "$WORK/err.txt" ||
  fail "the FIFO queue was not refused with a message"
[ -p "$d/analytics.jsonl" ] && [ -p "$d/cellmates.log" ] || fail "the FIFOs were replaced"

# 2. A link planted under the probe's name must not lead the probe to truncate its target.
d="$WORK/planted"
mkdir -p "$d"
printf 'precious\n' >"$WORK/victim"
# The probe is named after the game's process id, which is this shell's once it execs the game.
bash -c 'ln -s "$1" "$2/.write-check-$$"; ln -s "$1" "$2/.write-check-$$-0"; exec "$3" --headless --frames 5 --data-dir "$2"' \
  _ "$WORK/victim" "$d" "$BIN" >/dev/null 2>"$WORK/err.txt" || { tail -5 "$WORK/err.txt"; fail "a planted link stopped the game"; }
[ "$(cat "$WORK/victim")" = "precious" ] || fail "the probe wrote through a planted link: $(cat "$WORK/victim")"
[ -e "$d/store.db" ] || fail "the folder was refused because of the planted link"
ls -A "$d" | grep -v '^\.write-check-[0-9]*\(-0\)\?$' | grep -q '^\.write-check' && fail "a probe file was left behind"

# 3. A full disk: the folder is refused and the probe removed (needs a small file system).
full="$WORK/full"
mkdir -p "$full"
if mount -t tmpfs -o size=256k tmpfs "$full" 2>/dev/null; then
  trap 'umount "$full" 2>/dev/null || true; rm -rf "$WORK"' EXIT
  mkdir -p "$full/data"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  run_game --frames 5 --data-dir "$full/data" || fail "a full disk stopped the game"
  grep -q "The data folder cannot be used" "$WORK/err.txt" || fail "the full disk was not reported"
  [ -z "$(ls -A "$full/data" | grep '^\.write-check' || true)" ] || fail "the probe was left on the full disk"
  umount "$full"
else
  echo "note: no tmpfs mount here; the full-disk case is skipped"
fi

# 4. A queue cut mid-line (a kill during a write): the fragment goes aside before the next line.
d="$WORK/cut"
mkdir -p "$d"
printf '{"event":"game_started","level":"0"}\n{"event":"game_fini' >"$d/analytics.jsonl"
run_game --autoplay 1 --data-dir "$d" || fail "a cut queue stopped the game"
python3 - "$d/analytics.jsonl" <<'PY' || fail "the queue holds a line that does not parse"
import json, sys
lines = open(sys.argv[1]).read().split("\n")
assert lines[-1] == "", "the queue does not end with a whole line"
events = [json.loads(line)["event"] for line in lines[:-1]]
assert events[0] == "game_started" and "game_finished" in events, events
PY
[ "$(cat "$d/analytics.jsonl.cut")" = '{"event":"game_fini' ] || fail "the fragment was not kept aside"
grep -q "ended in a cut-off line; it was moved to" "$WORK/err.txt" || fail "the repair was not reported"
echo "ok"
