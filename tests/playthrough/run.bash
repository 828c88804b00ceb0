#!/usr/bin/env bash
# Plays one playthrough: a script of a player's input (tests/playthrough/NAME.txt) run headless
# from a new save, then checks what the run's report says at the end. The script's own comment
# lines say how:
#   # seconds: S            how long the run lasts (game time)
#   # save: OPTIONS         the save it starts from, written by moonpixy_save OPTIONS
#   # expect: PATH OP VALUE a report value: PATH is a field ("kills", "level", "runState") or an
#                           object's field ("killed.kEnemySpider"); OP is ==, !=, >=, <=, > or <
# Usage: run.bash GAME SAVETOOL SCRIPT
set -euo pipefail
game="$1" savetool="$2" script="$3"
name="$(basename "$script" .txt)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

header() { sed -n "s/^# $1: *//p" "$script"; }
seconds="$(header seconds | head -n1)"
[ -n "$seconds" ] || { echo "$name: the script has no '# seconds:' line"; exit 1; }

if save="$(header save | head -n1)" && [ -n "$save" ]; then
  # shellcheck disable=SC2086  # the options are words
  "$savetool" --data-dir "$work" $save
fi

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

if [ $status -ne 0 ]; then
  echo "report: $report"
  echo "--- the run's log ---"
  tail -n 60 "$work/log.txt"
fi
exit $status
