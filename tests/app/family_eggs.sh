#!/usr/bin/env bash
# The eggs hatch on the wall clock, also while the game is closed. A first run flies to mate 1
# and bumps into it: egg 1 is laid, to hatch 6 minutes later. A second run started with the
# clock 7 minutes on (--clock-offset 420) still shows egg 1 due until the family panel opens;
# a third one opens the panel: egg 1 has hatched and egg 2 has counted since the moment egg 1
# hatched, while the game was closed. Clock offsets the game cannot take are refused with a
# clear message, before anything is saved.
source "$(dirname "$0")/lib/report.bash"
data="$work/save"
mkdir -p "$data"

# play NAME [OPTIONS...] < SCRIPT: a run on the shared save; its report in $report.
play() {
  local name="$1"
  shift
  cat >"$work/$name.txt"
  "$game" --headless --seconds 90 --report --data-dir "$data" --script "$work/$name.txt" "$@" \
    >"$work/$name.json" 2>"$work/$name.log" || fail "the $name run failed: $(tail -n 20 "$work/$name.log")"
  report="$(tail -n1 "$work/$name.json")"
}
# egg FIELD: a field of the report's eggs.
egg() { grep -o '"eggs":{[^}]*}' <<<"$report" | grep -o "\"$1\":[^,}]*" | cut -d: -f2 | tr -d '"'; }

play find <<'SCRIPT'
13 key down LeftShift
+0 steer to name FamilyMember1 within 8 timeout 60
+0 key up LeftShift
+0 steer to name FamilyMember1 within 0.3 timeout 20
+0 stick 0 0.4
+0.4 stick 0 0
+1 quit
SCRIPT
grep -q '"member1":"found"' <<<"$report" || fail "mate 1 was not found: $report"
[ "$(egg egg1)" = counting ] || fail "egg 1 is not counting after the first run: $report"
laid="$(egg egg1Laid)" hatches="$(egg egg1Hatches)"
[ "$laid" -gt 0 ] && [ $((hatches - laid)) -eq 360 ] ||
  fail "egg 1 is stored as laid at $laid, hatching at $hatches: not 6 minutes apart"

play closed --clock-offset 420 <<'SCRIPT'
2 quit
SCRIPT
[ "$(egg egg1)" = due ] || fail "seven minutes on, egg 1 should be due until the panel opens: $report"
[ "$(egg egg2)" = none ] || fail "egg 2 was laid before the panel opened: $report"

play opened --clock-offset 420 <<'SCRIPT'
13 key tap H
+2 key tap H
+0.5 quit
SCRIPT
[ "$(egg egg1)" = hatched ] || fail "seven minutes on, the panel did not hatch egg 1: $report"
[ "$(egg egg2)" = counting ] || fail "egg 2 is not counting: $report"
[ "$(egg egg2Laid)" -eq "$hatches" ] ||
  fail "egg 2 was laid at $(egg egg2Laid), not when egg 1 hatched ($hatches)"
[ $(($(egg egg2Hatches) - $(egg egg2Laid))) -eq 2700 ] || fail "egg 2 does not take 45 minutes: $report"
left="$(egg egg2Left)"
# Laid a minute before this run began, less the real seconds the runs took.
[ "$left" -le 2640 ] && [ "$left" -gt 2400 ] || fail "egg 2 has $left seconds left, not about 2640"
grep -q "family 1 hatched" "$work/opened.log" || fail "the hatching was not logged"

# Offsets the game cannot take.
for bad in abc 1.5 nan '' 3155760001 -3155760001 99999999999999999999; do
  status=0
  out="$("$game" --headless --frames 2 --data-dir "$work/bad" --clock-offset "$bad" 2>&1)" || status=$?
  [ $status -eq 2 ] || fail "--clock-offset '$bad' exited with $status, not 2: $out"
  grep -q -- "--clock-offset must be a whole number from -3155760000 to 3155760000" <<<"$out" ||
    fail "--clock-offset '$bad' said: $out"
  [ ! -e "$work/bad" ] || fail "--clock-offset '$bad' saved something"
done
# A clock set back is fine too.
"$game" --headless --frames 2 --data-dir "$work/back" --clock-offset -3600 >/dev/null 2>&1 ||
  fail "--clock-offset -3600 was refused"
echo "family eggs: ok"
