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
# Templates that instantiate themselves through template-typed fields: a block's marker that holds
# a block, an opponent row that carries its own row generator. --validate names the files of the
# cycle; a run stops with the error instead of overflowing the stack.
for case in marker-holds-block row-makes-rows; do
  a="$WORK/assets-$case"
  cp -r "$SRC/assets" "$a"
  python3 - "$a/resources" "$case" <<'PY'
import json, sys
root, case = sys.argv[1], sys.argv[2]
def edit(path, change):
    doc = json.load(open(f"{root}/{path}.json"))
    change(doc)
    json.dump(doc, open(f"{root}/{path}.json", "w"))
if case == "marker-holds-block":
    edit("Blocks/Marker", lambda d: d["children"].append({"template": "Blocks/Block"}))
else:
    edit("UI/UserRow", lambda d: d["components"].append({
        "type": "RandomUserGenerator", "randomUserSO": {"asset": "Opponents/Users"},
        "usersCount": 3, "roPrefab": {"template": "UI/UserRow"}}))
PY
  if "$BIN" --validate --assets "$a" >"$WORK/cycle.txt" 2>&1; then
    fail "$case: a template cycle passed validation"
  fi
  grep -q "expected templates that do not instantiate themselves, found the cycle" "$WORK/cycle.txt" ||
    { cat "$WORK/cycle.txt"; fail "$case: the cycle was not reported"; }
  case $case in
    marker-holds-block) files="Blocks/Block.json Blocks/Marker.json" ;;
    *) files="UI/UserRow.json" ;;
  esac
  for file in $files; do
    grep "found the cycle" "$WORK/cycle.txt" | grep -q "$file" || fail "$case: the cycle error does not name $file"
  done
  code=0
  timeout 120 "$BIN" --headless --seed 1 --autoplay 1 --assets "$a" --data-dir "$WORK/d-$case" \
    >"$WORK/cycle-run.txt" 2>&1 || code=$?
  [ "$code" -eq 1 ] || { tail -c 2000 "$WORK/cycle-run.txt"; fail "$case: the run ended with $code, not 1"; }
  grep -q "expected templates that do not instantiate themselves, found instantiations nested" \
    "$WORK/cycle-run.txt" || fail "$case: the run did not name the cycle"
done
# Levels past the documented limits: a grid of 401 rows, and templates whose instances of
# instances would expand to ten billion objects. --validate and the loader refuse them by name.
a="$WORK/assets-limits"
cp -r "$SRC/assets" "$a"
python3 "$SRC/bench/make_large_level.py" "$SRC/assets" "$a" 401 3
python3 - "$a/resources" <<'PY'
import json, sys
root = sys.argv[1]
json.dump({"name": "Leaf", "children": [{"name": str(i)} for i in range(10)]},
          open(f"{root}/Props/Fan0.json", "w"))
for level in range(1, 10):
    json.dump({"name": f"Fan{level}",
               "children": [{"template": f"Props/Fan{level - 1}"} for _ in range(10)]},
              open(f"{root}/Props/Fan{level}.json", "w"))
scene = json.load(open(f"{root}/../scenes/Level_1.json"))
scene["objects"].append({"template": "Props/Fan9"})
json.dump(scene, open(f"{root}/../scenes/Level_1.json", "w"))
PY
code=0
timeout 120 "$BIN" --validate --assets "$a" >"$WORK/limits.txt" 2>&1 || code=$?
[ "$code" -eq 1 ] || { tail -5 "$WORK/limits.txt"; fail "levels past the limits: --validate ended with $code"; }
grep -q "scenes/Level_0.json: /objects/[0-9]*/components/[0-9]*/Grid: expected a grid of at most 400 rows, found 401" \
  "$WORK/limits.txt" || { cat "$WORK/limits.txt"; fail "the oversized grid was not refused by name"; }
for file in scenes/Level_1.json resources/Props/Fan9.json resources/Props/Fan5.json; do
  grep -q "expected at most 200000 objects in one scene or template, template instances expanded (building .*/$file)" \
    "$WORK/limits.txt" || { cat "$WORK/limits.txt"; fail "the expansion of $file was not refused by name"; }
done
grep -q "Fan4.json)" "$WORK/limits.txt" && fail "a template of 100,000 objects was refused"
code=0
timeout 120 "$BIN" --headless --frames 5 --assets "$a" --data-dir "$WORK/d-limits" >"$WORK/limits-run.txt" 2>&1 || code=$?
[ "$code" -eq 1 ] || fail "a level past the limits: the run ended with $code, not 1"
grep -q "expected a grid of at most 400 rows" "$WORK/limits-run.txt" || fail "the run did not say why it stopped"
echo "ok"
