#!/usr/bin/env bash
# A first start in a fresh data folder: the splash upgrades the store, the gameplay scene writes
# the first-run values, and the game exits cleanly.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$game" --headless --frames 120 --data-dir "$dir"
db="$dir/moonpixy.db"
[ -f "$db" ] || { echo "no store at $db"; exit 1; }

value() { sqlite3 "$db" "select coalesce(ivalue, fvalue, svalue) from prefs where key = '$1'"; }
check() {
  local got
  got="$(value "$1")"
  [ "$got" = "$2" ] || { echo "key '$1': expected '$2', got '$got'"; exit 1; }
}
check "Sqwedas" 250
check "Spdddasdsadas" 10
check "St;sadlwpadoasp" 10
check "AKldkasldkasldkwlke" 70
for price in "Spdasl;dsalksadkl" "St;dsalksadkl" "Sm;dsalksadkl" "AGDLalsk-popo"; do check "$price" 100; done
check "Frjasdksajdaskjkj" asdlsdkasdsa

# A second start keeps what the first one saved.
sqlite3 "$db" "update prefs set ivalue = 290 where key = 'Sqwedas'"
"$game" --headless --frames 30 --data-dir "$dir"
check "Sqwedas" 290
echo "first run: ok"
