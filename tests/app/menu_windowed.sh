#!/usr/bin/env bash
# The round trip through the menus in a real window (a virtual display in CI), as a player with
# a keyboard makes it: real X key presses (xdotool) open the pause menu with Escape and step to
# the shop with Tab; the script then clicks by widget name: an upgrade and a power bought, the
# quality set low and the music a step down, Home to the menu scene and Play back into the game.
# The keys go to whatever window has the focus: the check takes a virtual display of its own, so
# that no other game window of a test run beside it takes them.
if [ -z "${MENU_WINDOWED_OWN_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)"; exit 1; }
  MENU_WINDOWED_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
source "$(dirname "$0")/lib/report.bash"
[ -n "${DISPLAY:-}" ] || fail "no display"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
export ALSOFT_DRIVERS=null
save="$(dirname "$game")/moonpixy_save"
data="$work/save"
mkdir -p "$data"
"$save" --data-dir "$data" --points 5000 >/dev/null || fail "could not give the save its points"

# The script waits for the shop page, which only the keys below bring up; it then names the
# shop's tab itself, so a slow machine's extra or late Tab does not move it off the page.
# Its first line marks in the log the moment the fly-over is over and the controls are the
# player's, whatever the machine's speed: the keys are sent only then.
cat >"$work/menu.txt" <<'SCRIPT'
15 await name PauseButton timeout 10
+0 await name page_shop timeout 180
+0.5 click TabShop
+0.5 click UpgradeStrengthButton
+0.5 click BuyHealingButton
+0.5 click TabSettings
+0.5 click QualityLow
+0.5 click MusicDown
+0.5 click HomeButton
+3 click MenuPlayButton
+6 quit
SCRIPT
"$game" --width 800 --height 450 --report --data-dir "$data" --script "$work/menu.txt" \
  >"$work/out.txt" 2>"$work/log.txt" &
pid=$!

window="$(xdotool search --sync --onlyvisible --pid "$pid" | head -n1)" ||
  fail "the game's window did not show"
for _ in $(seq 1 600); do
  grep -q 'awaiting the object named "PauseButton" ended' "$work/log.txt" && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/log.txt"; fail "the game ended early"; }
  sleep 0.5
done
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Each key on its own, well apart: a slow frame would take two quick presses of Tab for one.
xdotool key Escape
sleep 2
xdotool key Tab
sleep 2
xdotool key Tab

for _ in $(seq 1 400); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  cat "$work/log.txt"
  fail "the game did not end its round trip"
fi
wait "$pid" || { cat "$work/log.txt"; fail "the game ended with an error"; }
report="$(tail -n1 "$work/out.txt")"
[ -z "${KEEP_LOG:-}" ] || cp "$work/log.txt" "$KEEP_LOG"
grep -q 'awaiting the object named "page_shop" ended: it is in the scene' "$work/log.txt" ||
  { cat "$work/log.txt"; fail "the real Escape and Tab keys did not bring up the shop"; }
grep "no button named" "$work/log.txt" && fail "a click found no button"
[ "$(field scene "$report")" = GamePlayScene ] || fail "the round trip did not end in play: $report"
[ "$(field timeScale "$report")" = 1 ] || fail "the game came back paused: $report"
# 5000 - 100 for strength - 2000 for healing.
[ "$(field points "$report")" = 2900 ] || fail "the purchases did not cost what they should: $report"
[ "$(field strengthPoints "$report")" = 2 ] || fail "the strength upgrade is not kept: $report"
[ "$(field healings "$report")" = 1 ] || fail "the healing bought is not in stock: $report"
[ "$(field quality "$report")" = 2 ] || fail "the quality is not low: $report"
[ "$(field music "$report")" = 0.9 ] || fail "the music volume did not go down a step: $report"
echo "menu windowed: ok"
