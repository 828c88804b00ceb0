#!/usr/bin/env bash
# Wrong options get a clear message and status 2 and leave the player's save as it was; help and
# version succeed.
set -uo pipefail
game="$1"
fail() { echo "$*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --help >/dev/null || fail "--help failed"
grep -q "moonpixy" <<<"$("$game" --version)" || fail "--version does not name the game"

# A real save to guard, and a user's data folder that must stay empty.
data="$work/data"
export XDG_DATA_HOME="$work/home-data" HOME="$work/home"
mkdir -p "$XDG_DATA_HOME" "$HOME"
"$game" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1 || fail "the first run failed"
[ -f "$data/moonpixy.db" ] || fail "the first run saved nothing"
snapshot() { (cd "$1" && find . -printf '%p %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before="$(snapshot "$data")"

s="$work/scripts"
mkdir -p "$s/folder"
mkfifo "$s/fifo"
printf '0 stick 0 1\n1 key down E\n' >"$s/good"
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$s/big"
for time in nan inf -inf 1e999 -1; do printf '0 stick 0 1\n\n%s quit\n' "$time" >"$s/time$time"; done
printf '0 stick nan 0\n' >"$s/sticknan"
printf '0 touch down 1 1e999 5\n' >"$s/touchhuge"
printf '\x01\x02\xff\n' >"$s/binary"
touch "$work/plainfile"

# Each line: the arguments (shell words) and a piece of the message that says what is wrong.
while IFS='|' read -r args expect; do
  [ -n "$args" ] || continue
  eval "argv=($args)"
  out="$(timeout 20 "$game" "${argv[@]}" 2>&1)"
  status=$?
  [ $status -ne 124 ] || fail "'$args' was not rejected at once"
  [ $status -eq 2 ] || fail "'$args' exited with $status, not 2: $out"
  grep -q "moonpixy:" <<<"$out" || fail "'$args' gave no message: $out"
  grep -qi -- "$expect" <<<"$out" || fail "'$args': the message does not say '$expect': $out"
  [ "$(snapshot "$data")" = "$before" ] || fail "'$args' changed the save folder"
  [ -z "$(ls -A "$XDG_DATA_HOME")" ] || fail "'$args' wrote to the user's data folder"
done <<EOF
--headless --bogus --data-dir "$data"                         |bogus
--headless --frames abc --data-dir "$data"                    |--frames must be a whole number
--headless --frames 0 --data-dir "$data"                      |--frames must be a whole number
--headless --frames 99999999999999999999999 --data-dir "$data"|--frames must be a whole number
--headless --frames 1000000001 --data-dir "$data"             |--frames must be a whole number
--headless --frames 5 --seconds 5 --data-dir "$data"          |excludes
--headless --seconds -3 --data-dir "$data"                    |--seconds must be a number
--headless --seconds 1e400 --data-dir "$data"                 |--seconds must be a number
--headless --seconds nan --data-dir "$data"                   |--seconds must be a number
--headless --seconds inf --data-dir "$data"                   |--seconds must be a number
--width 99999999999 --data-dir "$data"                        |--width must be a whole number
--width nan --data-dir "$data"                                |--width must be a whole number
--height 100 --data-dir "$data"                               |--height must be a whole number
--height 1e3 --data-dir "$data"                               |--height must be a whole number
--headless --seed -1 --data-dir "$data"                       |--seed must be a whole number
--headless --seed 4294967296 --data-dir "$data"               |--seed must be a whole number
--benchmark-frames 99999999999999999999 --data-dir "$data"    |--benchmark-frames must be a whole number
--benchmark-frames 0 --data-dir "$data"                       |--benchmark-frames must be a whole number
--benchmark-frames 5 --benchmark-after -1 --data-dir "$data"  |--benchmark-after must be a number
--benchmark-after 5 --data-dir "$data"                        |requires --benchmark-frames
--screenshot "$work/a.png" --at inf --data-dir "$data"        |--at must be a number
--screenshot "$work/a.png" --at nan --data-dir "$data"        |--at must be a number
--screenshot "$work/a.png" --at -1 --data-dir "$data"         |--at must be a number
--screenshot "$work/a.png" --at 20 --seconds 5 --data-dir "$data"|after the end of the run
--screenshot "$work/a.png" --at 2 --frames 60 --data-dir "$data"|after the end of the run
--screenshot "$work/no/a.png" --data-dir "$data"              |does not exist
--screenshot "" --data-dir "$data"                            |--screenshot needs
--headless --data-dir ""                                      |--data-dir needs a folder
--headless --data-dir "$work/plainfile"                       |not a folder
--headless --script "" --data-dir "$data"                     |--script needs
--headless --script "$s/missing" --data-dir "$data"           |no such file
--headless --script /dev/zero --data-dir "$data"              |not a regular file
--headless --script "$s/fifo" --data-dir "$data"              |not a regular file
--headless --script "$s/folder" --data-dir "$data"            |not a regular file
--headless --script "$s/big" --data-dir "$data"               |longer than 1048576 bytes
--headless --script "$s/timenan" --data-dir "$data"           |line 3: the time must be a finite number
--headless --script "$s/timeinf" --data-dir "$data"           |line 3: the time must be a finite number
--headless --script "$s/time-inf" --data-dir "$data"          |line 3: the time must be a finite number
--headless --script "$s/time1e999" --data-dir "$data"         |line 3: the time must be a finite number
--headless --script "$s/time-1" --data-dir "$data"            |line 3: the time must be a finite number
--headless --script "$s/sticknan" --data-dir "$data"          |line 1: stick needs X and Y
--headless --script "$s/touchhuge" --data-dir "$data"         |line 1: touch down needs X and Y
--headless --script "$s/binary" --data-dir "$data"            |line 1: the time must be
EOF

# A good script and options at their limits still run.
"$game" --headless --frames 3 --seed 4294967295 --script "$s/good" --data-dir "$data" >/dev/null 2>&1 ||
  fail "a good script with the largest seed was refused"

# A damaged store is moved aside, reported, and never overwritten.
dir="$work/damaged"
mkdir -p "$dir"
head -c 4096 /dev/urandom >"$dir/moonpixy.db"
cp "$dir/moonpixy.db" "$work/original"
out="$("$game" --headless --frames 10 --data-dir "$dir" 2>&1)" || fail "a damaged store stopped the game"
grep -qi "damaged" <<<"$out" || fail "no message about the damaged store: $out"
moved="$(ls "$dir"/moonpixy.db.damaged-* | head -n1)"
cmp -s "$moved" "$work/original" || fail "the damaged file was changed"
echo "command line: ok"
