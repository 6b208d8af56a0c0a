#!/usr/bin/env bash
# A long headless autoplay whose memory must stay flat: the resident memory after the last level
# may exceed that after the first ten by at most SOAK_MAX_GROWTH_MB.
# Usage: tools/soak.sh BIN [LEVELS]   (figures also go to build/soak.txt)
set -euo pipefail
bin="$1"
levels="${2:-${SOAK_LEVELS:-500}}"
max_growth="${SOAK_MAX_GROWTH_MB:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

start=$(date +%s)
"$bin" --headless --seed 1 --autoplay "$levels" --stats --stats-every 10 --data-dir "$work/data" \
  >"$work/out.txt" 2>"$work/err.txt" || { tail -20 "$work/err.txt"; echo "soak: the run failed"; exit 1; }
seconds=$(( $(date +%s) - start ))

rss_at() { sed -n "s/^stats: levels=$1 rss_mb=//p" "$work/out.txt"; }
first=$(rss_at 10)
last=$(rss_at "$levels")
[ -n "$first" ] && [ -n "$last" ] || { cat "$work/out.txt"; echo "soak: no memory figures"; exit 1; }
growth=$(python3 -c "print(f'{$last - $first:.1f}')")
errors=$(grep -c " ERROR " "$work/err.txt" || true)

mkdir -p build
{
  echo "soak: $levels levels in ${seconds} s wall; rss after 10 levels ${first} MB, after $levels ${last} MB, growth ${growth} MB (limit ${max_growth} MB); $errors error lines"
  echo "rss by level: $(sed -n 's/^stats: levels=\([0-9]*\) rss_mb=\(.*\)/\1:\2/p' "$work/out.txt" | tr '\n' ' ')"
  grep "^stats: frames=" "$work/out.txt"
} | tee build/soak.txt
[ "$errors" -eq 0 ] || { grep " ERROR " "$work/err.txt" | head; echo "soak: errors were logged"; exit 1; }
python3 -c "import sys; sys.exit(0 if $last - $first <= $max_growth else 1)" ||
  { echo "soak: memory grew by ${growth} MB"; exit 1; }
echo "soak: ok"
