#!/usr/bin/env bash
# valgrind memcheck of a short headless autoplay: no memory errors, no definite leaks.
# Usage: tools/memcheck.sh BIN [LEVELS]   (the summary also goes to build/memcheck.txt)
set -euo pipefail
bin="$1"
levels="${2:-${MEMCHECK_LEVELS:-3}}"
command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed (make deps)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

set +e
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --track-origins=yes --num-callers=30 \
  --log-file="$work/valgrind.txt" \
  "$bin" --headless --seed 1 --autoplay "$levels" --data-dir "$work/data" \
  >"$work/out.txt" 2>"$work/err.txt"
code=$?
set -e

mkdir -p build
cp "$work/valgrind.txt" build/memcheck-full.txt
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|in use at exit|total heap usage|All heap blocks" \
  "$work/valgrind.txt" | sed 's/^==[0-9]*== *//' | tee build/memcheck.txt
if [ "$code" -ne 0 ]; then
  [ "$code" -eq 99 ] && echo "memcheck: errors or definite leaks; see build/memcheck-full.txt" ||
    { tail -20 "$work/err.txt"; echo "memcheck: the run failed (exit $code)"; }
  exit 1
fi
echo "memcheck: ok ($levels levels)"
