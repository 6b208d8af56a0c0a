#!/usr/bin/env bash
# Command-line values that cannot be meant: refused with status 2 before anything runs; a script
# that is a folder cannot be read; a dump that cannot be written fails the run; --validate
# refuses an empty build list and cell sizes that are zero, negative or not finite.
source "$(dirname "$0")/lib.sh"

while read -r option value; do
  code=0
  "$BIN" --headless --frames 5 --data-dir "$WORK/d" "$option" "$value" >/dev/null 2>"$WORK/err.txt" || code=$?
  [ "$code" -eq 2 ] || fail "$option $value: exit $code, not 2"
  grep -q "expected a\|POSITIVE" "$WORK/err.txt" || fail "$option $value: no reason given: $(cat "$WORK/err.txt")"
done <<'CASES'
--seconds nan
--seconds inf
--seconds -inf
--seconds 0
--fixed-dt nan
--fixed-dt inf
--fixed-dt -0.01
--fixed-dt 1e999
CASES
run_game --seconds 0.1 --fixed-dt 0.01 --data-dir "$WORK/d" || fail "plain finite values were refused"

mkdir -p "$WORK/folder.script"
code=0
"$BIN" --headless --script "$WORK/folder.script" --data-dir "$WORK/d" >/dev/null 2>"$WORK/err.txt" || code=$?
[ "$code" -eq 2 ] || fail "a folder as the script: exit $code, not 2"
grep -q "folder.script: the input script cannot be read" "$WORK/err.txt" || fail "a folder as the script was not refused"

printf 'wait 0.1\ndump %s\nwait 0.1\ndump %s\n' "$WORK/no-such-folder/state.json" "$WORK/state.json" >"$WORK/dump.script"
code=0
"$BIN" --headless --script "$WORK/dump.script" --data-dir "$WORK/d" >/dev/null 2>"$WORK/err.txt" || code=$?
[ "$code" -eq 1 ] || fail "a dump that could not be written: exit $code, not 1"
grep -q "script line 2: dump failed" "$WORK/err.txt" || fail "the failed dump was not reported with its line"
[ -s "$WORK/state.json" ] || fail "the run stopped at the failed dump instead of going on"

cp -r "$SRC/assets" "$WORK/empty"
printf '{"scenes": []}\n' >"$WORK/empty/build.json"
code=0
"$BIN" --validate --assets "$WORK/empty" >/dev/null 2>"$WORK/err.txt" || code=$?
[ "$code" -eq 1 ] || fail "an empty build list passed --validate"
grep -q "build.json: /scenes: expected at least one scene in the build list" "$WORK/err.txt" ||
  fail "the empty build list was not named"

for size in "[0, 1, 1]" "[1, -1, 1]" "[1, 1, 1e39]"; do
  a="$WORK/cells"
  rm -rf "$a"
  cp -r "$SRC/assets" "$a"
  python3 - "$a/scenes/Level_2.json" "$size" <<'PY'
import sys
path, size = sys.argv[1], sys.argv[2]
text = open(path).read()
assert '"CellSize": [1, 1, 1]' in text
open(path, "w").write(text.replace('"CellSize": [1, 1, 1]', '"CellSize": ' + size, 1))
PY
  code=0
  "$BIN" --validate --assets "$a" >/dev/null 2>"$WORK/err.txt" || code=$?
  [ "$code" -eq 1 ] || fail "cell size $size passed --validate"
  # A number too large for a float is refused where the file is read.
  grep -q "Level_2.json: .*\(/CellSize: expected a cell size above zero on every axis\|number overflow\)" \
    "$WORK/err.txt" || { cat "$WORK/err.txt"; fail "cell size $size was not named"; }
done
echo "ok"
