#!/usr/bin/env bash
# --validate accepts the shipped assets, proves every level solvable, and names a broken file.
source "$(dirname "$0")/lib.sh"

"$BIN" --validate >"$WORK/ok.txt" 2>&1 || { cat "$WORK/ok.txt"; fail "the shipped assets do not validate"; }
grep -q "^Level_0: .* solutions" "$WORK/ok.txt" || fail "no solution count for Level_0"
[ "$(grep -c '^Level_[0-9]*: .* solutions, difficulty [0-9]*$' "$WORK/ok.txt")" -eq 60 ] \
  || fail "expected sixty levels in the check, each with its solutions and difficulty"

cp -r "$SRC/assets" "$WORK/assets"
# Break one template: a field of the wrong type.
python3 - "$WORK/assets/resources/UI/BlockButton.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
doc["components"] = doc.get("components", []) + [{"type": "Image", "raycastTarget": "yes"}]
json.dump(doc, open(path, "w"))
PY
if "$BIN" --validate --assets "$WORK/assets" >"$WORK/bad.txt" 2>&1; then
  fail "a broken template passed validation"
fi
grep -q "BlockButton.json" "$WORK/bad.txt" || { cat "$WORK/bad.txt"; fail "the error does not name the file"; }

# A scene that refers to a missing template fails the start with a message, never a crash.
cp -r "$SRC/assets" "$WORK/assets2"
rm "$WORK/assets2/resources/UI/BlockButton.json"
set +e
"$BIN" --headless --frames 30 --assets "$WORK/assets2" --data-dir "$WORK/d2" >"$WORK/miss.txt" 2>&1
code=$?
set -e
[ $code -ne 0 ] || fail "the game started without its button template"
[ $code -lt 128 ] || fail "the game crashed (exit $code) on a missing template"
echo "ok"
