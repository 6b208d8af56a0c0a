#!/usr/bin/env bash
# Every window shape a phone or a desktop gives the game, headless (--window sets the screen the
# game lays out and takes input for): at each, every visible control lies inside the window, no
# control of the HUD or the bar covers a grid cell in any shipped level, the first level can be
# played by hand through its drop points, and the bot finishes levels with three stars.
source "$(dirname "$0")/lib.sh"

SIZES="720x1280 1080x2400 1170x2532 1280x720 1920x1080 450x1300"
levels=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['scenes']))" \
  "$SRC/assets/build.json")

cat >"$WORK/level.script" <<'S'
wait 1.0
tap start
wait 0.8
dump WORK/level.json
S
cat >"$WORK/play.script" <<'S'
wait 1.0
tap start
wait 0.6
down-button 0
wait 0.1
move-cell 1 0
wait 0.3
dump WORK/drag.json
up
wait 0.8
tap settings-open
wait 0.8
dump WORK/settings.json
tap settings-close
wait 0.8
down-button 1
wait 0.1
move-cell 1 2
wait 0.3
up
wait 7.5
dump WORK/win.json
S
sed -i "s|WORK|$WORK|" "$WORK/level.script" "$WORK/play.script"

check() {  # FILE SIZE: the window, the layout rules and what the screen must show
  python3 - "$@" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
w, h = (int(v) for v in sys.argv[2].split("x"))
assert state["window"] == {"width": w, "height": h}, state["window"]
assert state["layoutProblems"] == [], state["layoutProblems"]
vx, vy, vw, vh = state["view"]
assert vx >= 0 and vy >= 0 and vx + vw <= w + 0.5 and vy + vh <= h + 0.5, state["view"]
shown = [(role, c) for role, c in state["controls"].items() if c["visible"]]
shown += [("button %d" % b["id"], b) for b in state["buttons"] if b["active"]]
for name, c in shown:
    x, y, cw, ch = c["rect"]
    assert c["inside"] and x >= -0.5 and y >= -0.5 and x + cw <= w + 0.5 and y + ch <= h + 0.5, (name, c)
PY
}

for size in $SIZES; do
  for ((level = 0; level < levels; level++)); do
    run_game --window "$size" --debug-level "$level" --data-dir "$WORK/d-$size-$level" \
      --script "$WORK/level.script" || fail "level $level at $size did not run"
    check "$WORK/level.json" "$size" || fail "level $level at $size breaks the layout"
  done

  run_game --window "$size" --data-dir "$WORK/p-$size" --script "$WORK/play.script" \
    || fail "the first level by hand at $size did not run"
  for shot in drag settings win; do
    check "$WORK/$shot.json" "$size" || fail "$shot at $size breaks the layout"
  done
  python3 - "$WORK/drag.json" "$WORK/settings.json" "$WORK/win.json" <<'PY' || fail "the first level at $size"
import json, sys
drag, settings, win = (json.load(open(f)) for f in sys.argv[1:])
assert len(drag["grid"]["dropPoints"]) == len(drag["grid"]["cells"]), drag["grid"]
assert drag["blocks"] and not drag["blocks"][0]["placed"], drag["blocks"]
assert settings["controls"]["sound"]["visible"], settings["controls"]
assert win["starsCollected"] == 3 and win["windows"]["win"]["alpha"] > 0.99, win["windows"]
assert win["controls"]["claim"]["visible"] and win["controls"]["claim"]["inside"], win["controls"]
PY

  data="$WORK/a-$size"
  run_game --window "$size" --autoplay 6 --data-dir "$data" || fail "the bot stopped at $size"
  [ "$(store_get "$data" LevelID)" = "6" ] || fail "the bot won $(store_get "$data" LevelID) levels at $size"
  store_get "$data" PlayerData | python3 -c "import json,sys; assert json.load(sys.stdin)['money'] == 6 * 1500" \
    || fail "the bot's six levels at $size did not all take three stars"
done
echo "ok"
