#!/usr/bin/env bash
# The design tool proposes what it is asked for: candidates in the solution range, none a copy of
# a shipped level, each a level file the measure reads back; nothing lands in content/levels.
set -euo pipefail
tool="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

before="$(ls "$src/content/levels" | wc -l)"
"$tool" propose --family symmetric --rows 5 --columns 6 --blocks 7 --solutions 1 2 --count 3 \
  --seed 4 --out "$work/p" >"$work/out.txt" || { cat "$work/out.txt"; fail "no candidates"; }
[ "$(ls "$work/p" | wc -l)" -eq 3 ] || fail "expected three candidates"
[ "$(ls "$src/content/levels" | wc -l)" -eq "$before" ] || fail "the tool wrote into content/levels"
"$tool" measure "$work"/p/*.json >"$work/m.txt"
python3 - "$work/m.txt" <<'PY' || fail "a candidate is outside what was asked"
import re, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 3, lines
for line in lines:
    m = re.search(r": (\d+) cells, (\d+) blocks, (\d+) solutions, difficulty (\d+)$", line)
    assert m and m.group(2) == "7" and 1 <= int(m.group(3)) <= 2, line
PY
# Asked for the impossible (two blocks can never tile a 6 x 6 grid), it keeps nothing and says so.
if "$tool" propose --rows 6 --columns 6 --blocks 2 --count 1 --tries 20 --out "$work/none" >/dev/null; then
  fail "an impossible request reported success"
fi
"$tool" propose --family nosuch --out "$work/x" 2>/dev/null && fail "an unknown family was accepted"
echo "ok"
