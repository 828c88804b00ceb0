#!/usr/bin/env bash
# Without food or drink the water runs out 250 s into the scene and the run ends.
source "$(dirname "$0")/lib/report.bash"
late="$(run 260)"
[ "$(field runState "$late")" = kGameStateEnded ] || fail "not ended at 260 s: $late"
[ "$(field water "$late")" = 0 ] || fail "water not empty at 260 s: $late"
early="$(run 240)"
[ "$(field runState "$early")" = kGameStateStarted ] || fail "ended before 250 s: $early"
echo "water ends the run: ok"
