#!/usr/bin/env bash
# Whole runs of the gameplay scene without a window, read through --report: the water bar ends
# the run at 250 s, and scripted input moves and flies the creature.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# field NAME JSON: the raw value of a top-level or creature field.
field() { grep -o "\"$1\":[^,}]*" <<<"$2" | head -n1 | cut -d: -f2- | tr -d '"'; }
position() { grep -o '"position":\[[^]]*\]' <<<"$1" | sed 's/.*\[//; s/\]//'; }
run() {  # run SECONDS [SCRIPT]
  local dir
  dir="$(mktemp -d -p "$work")"
  if [ -n "${2:-}" ]; then
    "$game" --headless --seconds "$1" --report --data-dir "$dir" --script "$2" | tail -n1
  else
    "$game" --headless --seconds "$1" --report --data-dir "$dir" | tail -n1
  fi
}
fail() { echo "$*"; exit 1; }

# Without food or drink the water runs out 250 s into the scene and the run ends.
late="$(run 260)"
[ "$(field runState "$late")" = kGameStateEnded ] || fail "not ended at 260 s: $late"
[ "$(field water "$late")" = 0 ] || fail "water not empty at 260 s: $late"
early="$(run 240)"
[ "$(field runState "$early")" = kGameStateStarted ] || fail "ended before 250 s: $early"

# The stick pushed forward: the creature travels along the way it faced at the start.
printf '0 stick 0 1\n' >"$work/forward.txt"
still="$(run 1)"
moved="$(run 50 "$work/forward.txt")"
read -r x0 _ z0 <<<"$(position "$still" | tr ',' ' ')"
read -r x1 _ z1 <<<"$(position "$moved" | tr ',' ' ')"
awk -v x0="$x0" -v z0="$z0" -v x1="$x1" -v z1="$z1" 'BEGIN {
  d = sqrt((x1 - x0) ^ 2 + (z1 - z0) ^ 2); exit !(d > 50) }' ||
  fail "the creature did not travel: from $x0,$z0 to $x1,$z1"

# Holding the fly key while running climbs; letting go glides back down.
printf '0 stick 0 1\n40 key down E\n48 key up E\n' >"$work/fly.txt"
before="$(run 39 "$work/fly.txt")"
high="$(run 47 "$work/fly.txt")"
gliding="$(run 54 "$work/fly.txt")"
y0="$(position "$before" | cut -d, -f2)"
y1="$(position "$high" | cut -d, -f2)"
y2="$(position "$gliding" | cut -d, -f2)"
[ "$(field highFlying "$high")" = true ] || fail "not in high flight while the key is held: $high"
awk -v a="$y0" -v b="$y1" 'BEGIN { exit !(b > a + 30) }' || fail "no climb: $y0 -> $y1"
awk -v b="$y1" -v c="$y2" 'BEGIN { exit !(c < b - 2) }' || fail "no glide down: $y1 -> $y2"
[ "$(field inAir "$gliding")" = true ] || fail "landed at once instead of gliding: $gliding"
echo "run report: ok"
