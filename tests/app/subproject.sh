#!/usr/bin/env bash
# The game builds inside another CMake project: a small program there links the game's libraries
# and plays, the game's tests stay out of that build, and what the game generates lands in its
# own folder of the build, not at the top.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build="$work/build"

# No flags of the outer build: this is a separate build, and an unoptimised one is made soonest.
cmake -S "$root/tests/app/subproject" -B "$build" -G Ninja -DMOONPIXY_ROOT="$root" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "the host project did not configure"; exit 1; }
if cmake --build "$build" --target help | grep -q "test_platform"; then
  echo "the game's tests are built inside another project though nobody asked for them"
  exit 1
fi
cmake --build "$build" -j8 --target host moonpixy_sounds >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; echo "the host program did not build"; exit 1; }
[ -f "$build/moonpixy/sounds/rendered.stamp" ] || { echo "the sounds are not in the game's folder of the build"; exit 1; }
[ ! -e "$build/sounds" ] || { echo "the sounds went to the top of the outer build"; exit 1; }

out="$("$build/host" 2>&1)" || { echo "$out"; echo "the host program failed"; exit 1; }
grep -q "host: GamePlayScene" <<<"$out" || { echo "$out"; echo "the host program did not reach the game"; exit 1; }
echo "subproject: ok"
