#!/usr/bin/env bash
# The game in a window (a virtual display in CI): it starts, draws a frame that is not blank once
# the opening is over, a second later with the stick held the picture has changed, and the
# window closes cleanly.
set -euo pipefail
game="$1"
pngstat="$2"
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: run under xvfb-run"
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null

printf '0 stick 0 1\n' >"$work/forward.txt"
for at in 22 23; do
  "$game" --width 640 --height 360 --data-dir "$work/data-$at" --script "$work/forward.txt" \
    --screenshot "$work/shot-$at.png" --at "$at" >"$work/log-$at.txt" 2>&1 ||
    { cat "$work/log-$at.txt"; echo "the game failed to take its screenshot at $at s"; exit 1; }
done
stats="$("$pngstat" "$work/shot-22.png" "$work/shot-23.png")"
echo "$stats"
grep -q "size 640x360" <<<"$stats" || { echo "wrong picture size"; exit 1; }
awk '/stddev/ { exit !($2 > 10) }' <<<"$stats" || { echo "the frame is blank"; exit 1; }
awk '/difference/ { exit !($2 > 1) }' <<<"$stats" || { echo "the picture did not change"; exit 1; }
echo "window smoke: ok"
