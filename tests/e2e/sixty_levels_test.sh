#!/usr/bin/env bash
# The bot plays every designed level once, in order, through the real finger path, and wins each
# with three stars; the sixty-first level comes from the random replay.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"
run_game --autoplay 61 --data-dir "$data" || fail "autoplay did not finish"

python3 - "$data/cellmates.log" <<'PY' || fail "not every level was won with three stars in order"
import re, sys
won = [(int(m.group(1)), int(m.group(2)))
       for m in (re.search(r"autoplay: Level_(\d+) won with (\d+) stars", line)
                 for line in open(sys.argv[1])) if m]
assert [level for level, _ in won[:60]] == list(range(60)), won
short = [(level, stars) for level, stars in won[:60] if stars != 3]
assert not short, short
assert len(won) == 61 and 0 <= won[60][0] < 60, won[60:]
PY
grep -q "no solution" "$data/cellmates.log" && fail "the bot found a level without a solution"
echo "ok"
