#!/usr/bin/env bash
# The stick pushed forward: the creature travels along the way it faced at the start.
source "$(dirname "$0")/lib/report.bash"
printf '0 stick 0 1\n' >"$work/forward.txt"
still="$(run 1)"
moved="$(run 40 "$work/forward.txt")"
read -r x0 _ z0 <<<"$(position "$still" | tr ',' ' ')"
read -r x1 _ z1 <<<"$(position "$moved" | tr ',' ' ')"
# The creature starts facing 30 degrees east of north (+Z); it must have gone that way.
awk -v x0="$x0" -v z0="$z0" -v x1="$x1" -v z1="$z1" 'BEGIN {
  dx = x1 - x0; dz = z1 - z0; d = sqrt(dx * dx + dz * dz);
  along = (dx * 0.5 + dz * 0.866) / (d > 0 ? d : 1);
  exit !(d > 50 && along > 0.9) }' ||
  fail "the creature did not travel forward: from $x0,$z0 to $x1,$z1"
echo "stick moves the creature: ok"
