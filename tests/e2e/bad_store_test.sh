#!/usr/bin/env bash
# Whatever the store holds, the game plays: an unreadable player record is kept aside, text where
# a number belongs counts as absent, and a store or data folder that cannot be used is reported
# and replaced by one in memory, leaving the file as it was found.
source "$(dirname "$0")/lib.sh"

# A data folder whose store holds the given key/value pairs (values are SQL literals).
prepare_store() {
  local dir="$1"; shift
  mkdir -p "$dir"
  sqlite3 "$dir/store.db" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
  while [ $# -gt 0 ]; do
    sqlite3 "$dir/store.db" "INSERT INTO prefs VALUES('$1', $2);"
    shift 2
  done
}

store_type() {
  sqlite3 "$1/store.db" "SELECT typeof(value) FROM prefs WHERE key = '$2';"
}

# The level scenes the run played, in order, from its log.
levels_played() {
  grep -o "scene loaded: Level_[0-9]*" "$1" | sed 's/.*Level_//' | tr '\n' ' '
}

# 1. A player record that does not parse: kept aside, the game starts fresh and saves anew.
d="$WORK/unreadable"
prepare_store "$d" PlayerData "'{\"money\": 12, \"playerUpgradeData\": ['" LevelID 3
run_game --autoplay 1 --data-dir "$d" || fail "an unreadable record stopped the game"
[ "$(store_get "$d" PlayerData.unreadable)" = '{"money": 12, "playerUpgradeData": [' ] ||
  fail "the unreadable record was not kept aside: $(store_get "$d" PlayerData.unreadable)"
store_get "$d" PlayerData | python3 -c "import json,sys; assert isinstance(json.load(sys.stdin), dict)" ||
  fail "no readable record was saved after the win: $(store_get "$d" PlayerData)"
grep -q "Stored PlayerData is unreadable" "$WORK/err.txt" || fail "the unreadable record was not reported"
[ "$(store_get "$d" LevelID)" = "4" ] || fail "the level counter was lost with the record"

# 2. Text where an integer belongs counts as absent: level 0, sound and vibration on, fresh
#    analytics counters; the next writes store integers again.
d="$WORK/texts"
prepare_store "$d" LevelID "'five'" AudioOn "'off'" VibrateOn "'0'" \
  Analytics_TotalLevelStartCounter "'many'" Analytics_LevelPreviousNumber "'x'" \
  Analytics_LevelIncrementalNumber "'7'"
run_game --autoplay 1 --data-dir "$d" --state-out "$WORK/texts.json" || fail "text values stopped the game"
[ "$(levels_played "$WORK/err.txt")" = "0 0 1 " ] ||
  fail "a text LevelID did not start at level 0: played $(levels_played "$WORK/err.txt")"
for key in LevelID AudioOn VibrateOn Analytics_TotalLevelStartCounter \
  Analytics_LevelPreviousNumber Analytics_LevelIncrementalNumber; do
  [ "$(store_type "$d" "$key")" = "integer" ] || fail "$key is $(store_type "$d" "$key") after the run"
done
[ "$(store_get "$d" LevelID)" = "1" ] || fail "LevelID is $(store_get "$d" LevelID), not 1"
[ "$(store_get "$d" AudioOn)" = "1" ] || fail "a text AudioOn did not count as on"
[ "$(store_get "$d" VibrateOn)" = "1" ] || fail "a text VibrateOn did not count as on"
grep -q "Analytics - LevelStart: currentLevel: 1 levelName: 0 totalLevelsPlayed: 1 " "$WORK/err.txt" ||
  fail "text analytics counters did not start afresh"
[ "$(store_get "$d" Analytics_TotalLevelStartCounter)" -ge 2 ] || fail "the start counter did not count"

# 2b. A level counter of another type: read when it spells a whole number that fits, else kept
#     aside with its type and bytes; the next save writes an integer again.
while IFS='|' read -r literal expect_level aside_type; do
  d="$WORK/level-$expect_level-$aside_type-$(echo "$literal" | md5sum | cut -c1-6)"
  prepare_store "$d" LevelID "$literal"
  run_game --autoplay 1 --data-dir "$d" || fail "LevelID $literal stopped the game"
  [ "$(store_type "$d" LevelID)" = "integer" ] || fail "LevelID $literal: not an integer after the run"
  [ "$(store_get "$d" LevelID)" = "$(( expect_level + 1 ))" ] ||
    fail "LevelID $literal: the run saved $(store_get "$d" LevelID), expected $(( expect_level + 1 ))"
  if [ "$aside_type" = "-" ]; then
    [ -z "$(store_type "$d" LevelID.unreadable)" ] || fail "LevelID $literal was kept aside"
  else
    [ "$(store_type "$d" LevelID.unreadable)" = "$aside_type" ] ||
      fail "LevelID $literal: kept aside as '$(store_type "$d" LevelID.unreadable)', not $aside_type"
    [ "$(sqlite3 "$d/store.db" "SELECT value = $literal FROM prefs WHERE key = 'LevelID.unreadable';")" = 1 ] ||
      fail "LevelID $literal: the kept value differs from the stored one"
    grep -q "Stored LevelID is unreadable" "$WORK/err.txt" || fail "LevelID $literal: no warning"
  fi
done <<'CASES'
'7'|7|-
7.0|7|-
X'37'|7|-
'-2'|0|-
7.5|0|real
'7 levels'|0|text
X'0102'|0|blob
99999999999|0|integer
'1e400'|0|text
CASES

# 2c. A record stored as bytes, or far larger than any record, is kept aside exactly as found.
d="$WORK/blob-record"
prepare_store "$d" PlayerData "X'7B226D6F6E6579223A31327D00FF'" LevelID 2
run_game --autoplay 1 --data-dir "$d" || fail "a blob record stopped the game"
[ "$(sqlite3 "$d/store.db" "SELECT typeof(value) || hex(value) FROM prefs WHERE key = 'PlayerData.unreadable';")" = \
  "blob7B226D6F6E6579223A31327D00FF" ] || fail "the blob record was not kept aside byte for byte"
[ "$(store_type "$d" PlayerData)" = "text" ] || fail "no readable record was saved after a blob one"
d="$WORK/huge-record"
prepare_store "$d" LevelID 2 PlayerData "'{\"money\":5,\"note\":\"' || replace(hex(zeroblob(1000000)), '0', 'x') || '\"}'"
original=$(sqlite3 "$d/store.db" "SELECT length(value) || '-' || md5 FROM (SELECT value, hex(substr(value, 1, 64)) AS md5 FROM prefs WHERE key = 'PlayerData');")
run_game --autoplay 1 --data-dir "$d" || fail "a huge record stopped the game"
grep -q "Stored PlayerData is unreadable (it is 2000021 bytes" "$WORK/err.txt" || fail "the huge record was not refused"
[ "$(sqlite3 "$d/store.db" "SELECT length(value) || '-' || hex(substr(value, 1, 64)) FROM prefs WHERE key = 'PlayerData.unreadable';")" = "$original" ] ||
  fail "the huge record was not kept aside as found"
[ "$(sqlite3 "$d/store.db" "SELECT length(value) < 10000 FROM prefs WHERE key = 'PlayerData';")" = 1 ] ||
  fail "the huge record was saved again"

# 3. Store files that cannot be trusted: reported, played in memory, left untouched.
bad="$WORK/bad"
mkdir -p "$bad/text" "$bad/folder/store.db" "$bad/damaged" "$bad/layout"
printf 'these are my notes, not a database\n' >"$bad/text/store.db"
prepare_store "$bad/damaged" LevelID 9
sqlite3 "$bad/damaged/store.db" "PRAGMA journal_mode = DELETE; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
  INSERT INTO prefs SELECT 'key' || i, hex(randomblob(40)) FROM n;" >/dev/null
size=$(stat -c %s "$bad/damaged/store.db")
# Scribble over the middle of the file, past the header: pages of the table are lost.
head -c 2048 /dev/zero | tr '\0' '\377' |
  dd of="$bad/damaged/store.db" bs=1 seek=$(( size / 2 )) conv=notrunc status=none
sqlite3 "$bad/layout/store.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);
  INSERT INTO prefs VALUES('LevelID', 5);"
for case in text folder damaged layout; do
  d="$bad/$case"
  before=""
  [ -f "$d/store.db" ] && before=$(sha256sum <"$d/store.db")
  run_game --autoplay 1 --data-dir "$d" --state-out "$WORK/$case.json" ||
    fail "$case: a store that cannot be used stopped the game"
  grep -q "Could not open the store at \"$d/store.db\"" "$WORK/err.txt" ||
    { tail -5 "$WORK/err.txt"; fail "$case: the store was not reported"; }
  grep -q "Progress will not be kept this session" "$WORK/err.txt" ||
    fail "$case: the player was not told that progress is not kept"
  [ "$(json_get "$WORK/$case.json" "['levelID']")" = "1" ] || fail "$case: the in-memory run did not play level 0"
  if [ -n "$before" ]; then
    [ "$(sha256sum <"$d/store.db")" = "$before" ] || fail "$case: the refused file was changed"
  fi
  [ ! -e "$d/store.db-wal" ] || fail "$case: a log was started next to the refused file"
done

# 4. A data folder that cannot be made or written: reported, played with an in-memory store.
# A folder that cannot be made (its parent is a file), one that exists but takes no files even
# from a superuser (/proc/self), and one locked by its permission bits (which a superuser writes
# through, so it only counts without one).
printf 'x' >"$WORK/plain-file"
cases=("$WORK/plain-file/data" /proc/self)
mkdir -p "$WORK/locked"
chmod 555 "$WORK/locked"
touch "$WORK/locked/probe" 2>/dev/null && rm -f "$WORK/locked/probe" || cases+=("$WORK/locked")
for d in "${cases[@]}"; do
  run_game --autoplay 1 --data-dir "$d" --state-out "$WORK/nofolder.json" ||
    fail "$d: an unusable data folder stopped the game"
  grep -q "The data folder cannot be used" "$WORK/err.txt" || fail "$d: the folder was not reported"
  grep -q "Progress will not be kept this session" "$WORK/err.txt" || fail "$d: no word that progress is lost"
  [ "$(json_get "$WORK/nofolder.json" "['levelID']")" = "1" ] || fail "$d: the run did not play its level"
done
chmod 755 "$WORK/locked"
echo "ok"
