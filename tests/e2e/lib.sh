# Shared helpers of the end-to-end tests: each test gets the game binary and the source folder.
set -euo pipefail
BIN="$1"
SRC="$2"
WORK="$(mktemp -d)"
# The Python helpers beside this file (screenshot_pixels.py) for the tests' inline checks.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the game headless with a fresh or given data folder; output in $WORK/out.txt.
run_game() {
  "$BIN" --headless --seed 7 "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" || {
    echo "--- stderr"; tail -40 "$WORK/err.txt"; return 1; }
}

# The value of a key in the store, as text.
store_get() {
  sqlite3 "$1/store.db" "SELECT value FROM prefs WHERE key = '$2';"
}

# A field of a JSON file through python (the machine has python3).
json_get() {
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval('d' + sys.argv[2]))" "$1" "$2"
}
