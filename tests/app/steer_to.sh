#!/usr/bin/env bash
# The steer line drives the stick toward a named or a tagged object of the gameplay scene until
# the creature is near it, then lets the stick go; a target that is not there, or not reached in
# time, is said so and the run goes on; a malformed steer line is refused with its number.
source "$(dirname "$0")/lib/report.bash"

# steer NAME SECONDS LINES...: runs the lines as a script; the report in $work/NAME.json and the
# console in $work/NAME.log.
steer() {
  local name="$1" seconds="$2"
  shift 2
  printf '%s\n' "$@" >"$work/$name.txt"
  "$game" --headless --seconds "$seconds" --report --data-dir "$(mktemp -d -p "$work")" \
    --script "$work/$name.txt" >"$work/$name.json" 2>"$work/$name.log" ||
    fail "the $name run failed: $(cat "$work/$name.log")"
}

start="$(position "$(run 1)")"

# reached NAME WITHIN: the target's nearest point, as the script's log line gives it, lies within
# WITHIN (and a little for the last step) of where the report says the creature stood at the end,
# and the creature came from afar and rests there.
reached() {
  local report point
  report="$(tail -n1 "$work/$1.json")"
  point="$(grep -o 'nearest point at [-0-9. ]*' "$work/$1.log" | head -n1 | cut -d' ' -f4-)"
  [ -n "$point" ] || fail "$1: the steer did not reach its target: $(cat "$work/$1.log")"
  [ "$(field state "$report")" = kPlayerIdle ] || fail "$1: the stick was not let go: $report"
  read -r tx _ tz <<<"$point"
  read -r sx _ sz <<<"$(tr ',' ' ' <<<"$start")"
  read -r x _ z <<<"$(position "$report" | tr ',' ' ')"
  awk -v tx="$tx" -v tz="$tz" -v x="$x" -v z="$z" -v sx="$sx" -v sz="$sz" -v w="$2" 'BEGIN {
    d = sqrt((x - tx) ^ 2 + (z - tz) ^ 2); from = sqrt((x - sx) ^ 2 + (z - sz) ^ 2);
    exit !(d <= w + 0.5 && from > 20) }' ||
    fail "$1: the creature ended at $x,$z, not within $2 of $tx,$tz (it started at $sx,$sz)"
}

# The cave stands across the meadow; the nearest water is the lake or the river.
steer name 70 "0 steer to name Cave within 6"
reached name 6
steer tag 70 "0 steer to tag Water within 3"
reached tag 3

# A line timed from the one before waits for that steer to end: the second steer does not take
# over from the first, and both arrive.
steer chain 140 "0 steer to name Cave within 6" "+1 steer to tag Water within 3"
for want in 'line 1: .*"Cave" ended: the creature is within 6.0' \
  'line 2: .*tag "Water" ended: the creature is within 3.0'; do
  grep -q "$want" "$work/chain.log" || fail "no log line like '$want': $(cat "$work/chain.log")"
done

# Nothing is called Nowhere, and the cave is not reached in 3 s: each is said, and the next line
# still plays.
steer missing 30 "8 steer to name Nowhere within 1" \
  "10 steer to name Cave within 1 timeout 3" "20 key tap Space"
for want in 'line 1: .*named "Nowhere" ended: no such target' \
  'line 2: .*"Cave" ended: gave up after 3.0 s'; do
  grep -q "$want" "$work/missing.log" || fail "no log line like '$want': $(cat "$work/missing.log")"
done

# An await ends as soon as its object is there, and gives up on one that never comes.
steer await 20 "0 await name Cave timeout 5" "+0 await name Nowhere timeout 2" "+0 key tap Space"
for want in 'line 1: awaiting the object named "Cave" ended: it is in the scene after 0.0 s' \
  'line 2: awaiting the object named "Nowhere" ended: gave up after 2.0 s'; do
  grep -q "$want" "$work/await.log" || fail "no log line like '$want': $(cat "$work/await.log")"
done

# A fight bites down whatever hunter comes after the creature once it walks up to the nearest
# spider; a drink wades into the nearest water and drinks there; a name with spaces is written in
# quotes.
steer fight 90 "0 steer to kind spider within 3 timeout 60" "+0 fight kind attacker timeout 25"
grep -q 'line 2: fighting the kind "attacker" ended: it is down after' "$work/fight.log" ||
  fail "the fight did not end with the hunters down: $(cat "$work/fight.log")"
[ "$(field kills "$(tail -n1 "$work/fight.json")")" -ge 1 ] ||
  fail "the fight killed nothing: $(tail -n1 "$work/fight.json")"
steer drink 90 "0 drink 3 timeout 80" '+0 steer to name "No Such Thing" within 1'
for want in 'line 1: drinking water ended: drank for 3.0 s' 'line 2: .*named "No Such Thing" ended'; do
  grep -q "$want" "$work/drink.log" || fail "no log line like '$want': $(cat "$work/drink.log")"
done

# Malformed steer lines: status 2 and the line's number, before anything runs.
while IFS='|' read -r line expect; do
  printf '0 stick 0 0\n%s\n' "$line" >"$work/bad.txt"
  status=0
  out="$("$game" --headless --frames 2 --data-dir "$work/bad" --script "$work/bad.txt" 2>&1)" ||
    status=$?
  [ $status -eq 2 ] || fail "'$line' exited with $status, not 2: $out"
  grep -q "line 2: $expect" <<<"$out" || fail "'$line' said '$out', not 'line 2: $expect'"
done <<'EOF'
1 steer|steer needs
1 steer to name Cave|steer needs
1 steer toward name Cave within 3|steer needs
1 steer to place Cave within 3|steer to takes name, tag or kind
1 steer to kind Dragon within 3|no enemy kind "Dragon"
+x stick 0 0|the time must be
1 steer to name Cave near 3|steer needs
1 steer to name Cave within -1|steer within needs a distance
1 steer to name Cave within nan|steer within needs a distance
1 steer to name Cave within 3 timeout 0|steer timeout needs
1 steer to name Cave within 3 timeout|steer timeout needs
1 steer to name Cave within 3 for 5|unexpected "for"
1 steer to name Cave within 3 timeout 5 more|unexpected "more"
1 steer to name "Cave within 3|steer needs
1 fight|fight needs
1 fight to name Cave|fight takes name, tag or kind
1 fight kind spider until kNowhere|no quest stage "kNowhere"
1 fight kind spider row 3|unexpected "row"
1 fight kind spider until kBosses row x|row needs a whole number
1 fight kind spider timeout 5 timeout 6|unexpected "timeout"
1 stage kBosses row 2.5|row needs a whole number
1 stage kBosses row 3 row 4|unexpected "row"
1 drink|drink needs SECONDS
1 drink 0|drink needs SECONDS
1 drink 5 for 3|drink needs SECONDS
1 await|await needs
1 await to name Cave|await takes name, tag or kind
1 await name Cave timeout 0|await needs
1 defend|defend needs on or off
1 flyover maybe|flyover takes on or off
EOF
echo "steer to: ok"
