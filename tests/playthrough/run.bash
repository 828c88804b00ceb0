#!/usr/bin/env bash
# Plays one playthrough: a script of a player's input (tests/playthrough/NAME.txt) run headless
# from a new save, then checks what the run's report says at the end. The script's own comment
# lines say how:
#   # seconds: S            how long the run lasts (game time)
#   # save: OPTIONS         the save it starts from, written by moonpixy_save OPTIONS
#   # expect: PATH OP VALUE a report value: PATH is a field ("kills", "level", "runState") or an
#                           object's field ("killed.kEnemySpider"); OP is ==, !=, >=, <=, > or <
#   # expect-log: TEXT      a line of the run's console log contains TEXT (what the player was
#                           told is logged as "On screen: ..."; for a cut playthrough, any
#                           run's log)
#   # cuts: STAGE ...       where the long run is cut: played as one test that is killed at each
#                           of these stage lines in turn (STAGE or STAGE:ROW, as the script's
#                           "stage STAGE row ROW" lines name them, and @N for the Nth such line
#                           where a stage stands through several fights), started again each time
# With a fourth argument, a quest stage named by one of the script's "stage" lines (STAGE or
# STAGE:ROW), the script is first played up to that line and the process is killed there; the
# game is then started again on the same save with the whole script, which carries on from
# that stage, and the checks apply to that second run. The fourth argument "cuts" does the
# same at every stage of the "# cuts:" line, one after the other, on the one save.
# Usage: run.bash GAME SAVETOOL SCRIPT [STAGE|STAGE:ROW|cuts]
set -euo pipefail
game="$1" savetool="$2" script="$3" cut="${4:-}"
name="$(basename "$script" .txt)${cut:+ cut at $cut}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

header() { sed -n "s/^# $1: *//p" "$script"; }
seconds="$(header seconds | head -n1)"
[ -n "$seconds" ] || { echo "$name: the script has no '# seconds:' line"; exit 1; }

if save="$(header save | head -n1)" && [ -n "$save" ]; then
  # shellcheck disable=SC2086  # the options are words
  "$savetool" --data-dir "$work" $save
fi

# stage_line CUT: the number of the script's line "stage STAGE [row ROW]" for a cut named STAGE
# or STAGE:ROW, the first such line or, with @N after it, the Nth.
stage_line() {
  local at="${1%%@*}" nth=1 stage row="" pattern
  [[ "$1" != *@* ]] || nth="${1##*@}"
  stage="${at%%:*}"
  [[ "$at" != *:* ]] || row="${at#*:}"
  pattern="^[^#]*[[:space:]]stage[[:space:]]+$stage"
  [ -z "$row" ] || pattern+="[[:space:]]+row[[:space:]]+$row"
  grep -n -E "$pattern([[:space:]]|\$)" "$script" | sed -n "${nth}p" | cut -d: -f1
}

cuts=()
if [ "$cut" = cuts ]; then
  # A long list may go on over several "# cuts:" lines.
  read -r -a cuts <<<"$(header cuts | tr '\n' ' ')"
  [ ${#cuts[@]} -gt 0 ] || { echo "$name: the script has no '# cuts:' line"; exit 1; }
elif [ -n "$cut" ]; then
  cuts=("$cut")
fi
n=0
for at in "${cuts[@]}"; do
  n=$((n + 1))
  line="$(stage_line "$at")"
  [ -n "$line" ] || { echo "$name: the script has no stage line for $at"; exit 1; }
  { head -n "$line" "$script"; echo "+0 kill"; } >"$work/cut.txt"
  status=0
  "$game" --headless --seconds "$seconds" --report --data-dir "$work" --script "$work/cut.txt" \
    >"$work/cut-out.txt" 2>"$work/cut-log-$n.txt" || status=$?
  if ! grep -q "the process is killed" "$work/cut-log-$n.txt"; then
    echo "$name: run $n ended (status $status) before it reached stage $at"
    tail -n 60 "$work/cut-log-$n.txt"
    exit 1
  fi
done

"$game" --headless --seconds "$seconds" --report --data-dir "$work" --script "$script" \
  >"$work/out.txt" 2>"$work/log.txt" || { echo "$name: the run failed"; cat "$work/log.txt"; exit 1; }
report="$(tail -n1 "$work/out.txt")"

# value PATH: the raw value at PATH in the report, or nothing.
value() {
  local json="$report" key="$1"
  if [[ "$key" == *.* ]]; then
    json="$(grep -o "\"${key%%.*}\":{[^}]*}" <<<"$json" | head -n1)" || true
    key="${key#*.}"
  fi
  grep -o "\"$key\":[^,}]*" <<<"$json" | head -n1 | cut -d: -f2- | tr -d '"' || true
}

status=0
while read -r path op want; do
  got="$(value "$path")"
  [ -n "$got" ] || got=0  # a kind that is not in an object counts as none
  case "$op" in
    ==) [ "$got" = "$want" ] ;;
    !=) [ "$got" != "$want" ] ;;
    *) awk -v a="$got" -v b="$want" -v op="$op" 'BEGIN {
         exit !((op == ">=" && a >= b) || (op == "<=" && a <= b) || (op == ">" && a > b) ||
                (op == "<" && a < b)) }' ;;
  esac || { echo "$name: expected $path $op $want, the report says $got"; status=1; }
done < <(header expect)

# What the player was told counts over both runs of a cut playthrough: a notice shown just
# before the kill is not shown again.
logs=("$work/log.txt")
for ((i = 1; i <= n; i++)); do logs+=("$work/cut-log-$i.txt"); done
while read -r text; do
  [ -n "$text" ] || continue
  grep -qF -- "$text" "${logs[@]}" ||
    { echo "$name: expected the log to say \"$text\""; status=1; }
done < <(header expect-log)

if [ $status -ne 0 ]; then
  echo "report: $report"
  echo "--- the run's log ---"
  tail -n 60 "$work/log.txt"
fi
exit $status
