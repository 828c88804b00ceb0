#!/usr/bin/env bash
# Wrong options get a clear message and a non-zero status; help and version succeed.
set -uo pipefail
game="$1"
fail() { echo "$*"; exit 1; }

"$game" --help >/dev/null || fail "--help failed"
"$game" --version | grep -q "moonpixy" || fail "--version does not name the game"

for args in "--bogus" "--frames abc" "--frames 0" "--seconds -3" "--frames 5 --seconds 5"; do
  out="$("$game" --headless $args 2>&1)"
  status=$?
  [ $status -ne 0 ] || fail "'$args' was accepted"
  echo "$out" | grep -q "moonpixy:" || fail "'$args' gave no message: $out"
done

# A damaged store is moved aside, reported, and never overwritten.
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
head -c 4096 /dev/urandom > "$dir/moonpixy.db"
cp "$dir/moonpixy.db" "$dir/original"
out="$("$game" --headless --frames 10 --data-dir "$dir" 2>&1)" || fail "a damaged store stopped the game"
echo "$out" | grep -qi "damaged" || fail "no message about the damaged store: $out"
moved="$(ls "$dir"/moonpixy.db.damaged-* | head -n1)"
cmp -s "$moved" "$dir/original" || fail "the damaged file was changed"
echo "command line: ok"
