#!/usr/bin/env bash
# The pause menu as a player uses it, by widget name and key presses: Escape opens it, the shop
# buys an upgrade and a power with points given to the save, the settings page changes the
# quality, a volume, the size of the controls and the bite's key; Home goes to the menu scene and
# Play comes back into the game. A second launch finds every setting as it was left, and a
# stray Escape in play only pauses.
source "$(dirname "$0")/lib/report.bash"
save="$(dirname "$game")/moonpixy_save"
data="$work/save"
mkdir -p "$data"
"$save" --data-dir "$data" --points 5000 >/dev/null || fail "could not give the save its points"

cat >"$work/menu.txt" <<'SCRIPT'
7 key tap Escape
7.5 click TabShop
8 click UpgradeStrengthButton
8.5 click BuyHealingButton
9 click TabSettings
9.5 click QualityLow
10 click MusicDown
10.5 click UIScaleUp
11 click Key_attack
11.5 key tap K
12 click HomeButton
14 click MenuPlayButton
SCRIPT
report="$("$game" --headless --seconds 30 --report --data-dir "$data" --script "$work/menu.txt" 2>"$work/menu.log" | tail -n1)"
[ "$(field scene "$report")" = GamePlayScene ] || fail "the round trip did not end in play: $report"
[ "$(field timeScale "$report")" = 1 ] || fail "the game came back paused: $report"
# 5000 - 100 for strength - 2000 for healing.
[ "$(field points "$report")" = 2900 ] || fail "the purchases did not cost what they should: $report"
[ "$(field strengthPoints "$report")" = 2 ] || fail "the strength upgrade is not kept: $report"
[ "$(field healings "$report")" = 1 ] || fail "the healing bought is not in stock: $report"
[ "$(field quality "$report")" = 2 ] || fail "the quality is not low: $report"
[ "$(field music "$report")" = 0.9 ] || fail "the music volume did not go down a step: $report"
[ "$(field uiScale "$report")" = 1.125 ] || fail "the controls did not grow: $report"
[ "$(field attackKey "$report")" = K ] || fail "the bite is not on K: $report"

# A second launch: the settings are as they were left, and Escape in play pauses, not quits.
cat >"$work/again.txt" <<'SCRIPT'
8 key tap Escape
SCRIPT
again="$("$game" --headless --seconds 12 --report --data-dir "$data" --script "$work/again.txt" 2>"$work/again.log" | tail -n1)"
for f in quality music uiScale attackKey; do
  [ "$(field "$f" "$again")" = "$(field "$f" "$report")" ] || fail "$f did not survive a restart: $again"
done
[ "$(field runState "$again")" = kGameStatePaused ] || fail "Escape did not pause: $again"
[ "$(field frames "$again")" = 720 ] || fail "the run did not last its 12 seconds: $again"

# The menu scene can be opened on its own, and a wrong name is refused before anything runs.
menu="$("$game" --headless --seconds 3 --report --data-dir "$data" --scene MenuScene | tail -n1)"
[ "$(field scene "$menu")" = MenuScene ] || fail "--scene MenuScene did not open the menu: $menu"
if out="$("$game" --headless --scene Nowhere 2>&1)"; then fail "--scene Nowhere was taken"; fi
grep -q "must be GamePlayScene or MenuScene" <<<"$out" || fail "no clear message: $out"
echo "menu round trip: ok"
