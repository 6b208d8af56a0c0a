#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says, naming the files
# and the command that mends them.
set -euo pipefail
root=${1:?usage: format_check.sh PROJECT_ROOT}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed (make deps)"; exit 1; }
mapfile -t files < <(find app bench engine fuzz game tests tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found under $root"; exit 1; }
# One run over every file; each file that differs is named in a "file:line:col: error" line.
mapfile -t bad < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "mend with: clang-format -i ${bad[*]}"
  exit 1
fi
echo "${#files[@]} files formatted"
