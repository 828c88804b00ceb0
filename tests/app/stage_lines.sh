#!/usr/bin/env bash
# A stage line waits for the quest to reach a stage and says when it did or that it gave up; an
# unknown stage is refused with its line; a kill line ends the process at once, with no report.
source "$(dirname "$0")/lib/report.bash"

script() { printf '%s\n' "${@:2}" >"$work/$1.txt"; }

# A fresh save stands at kFood: that wait ends at once, one for kWorkers1 gives up.
script wait "1 stage kFood" "+0 stage kWorkers1 timeout 2" "+0 key tap Space"
"$game" --headless --seconds 6 --report --data-dir "$work/wait" --script "$work/wait.txt" \
  >"$work/wait.json" 2>"$work/wait.log" || fail "the wait run failed: $(cat "$work/wait.log")"
for want in 'line 1: the quest stands at kFood' \
  'line 2: gave up waiting for kWorkers1 after 2.0 s; the quest stands at kFood'; do
  grep -q "$want" "$work/wait.log" || fail "no log line like '$want': $(cat "$work/wait.log")"
done

script bad "1 stage kNowhere"
if "$game" --headless --seconds 2 --data-dir "$work/bad" --script "$work/bad.txt" \
  >/dev/null 2>"$work/bad.log"; then
  fail "a script with an unknown stage was played"
fi
grep -q 'line 1: no quest stage "kNowhere"' "$work/bad.log" ||
  fail "the unknown stage was not named: $(cat "$work/bad.log")"

# Killed two seconds in: the process dies by its signal and writes no report.
script kill "2 kill"
status=0
"$game" --headless --seconds 10 --report --data-dir "$work/kill" --script "$work/kill.txt" \
  >"$work/kill.json" 2>"$work/kill.log" || status=$?
[ "$status" -eq 137 ] || fail "a killed run ended with status $status: $(cat "$work/kill.log")"
[ ! -s "$work/kill.json" ] || fail "a killed run wrote a report: $(cat "$work/kill.json")"
echo "stage lines: ok"
