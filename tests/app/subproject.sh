#!/usr/bin/env bash
# The game builds inside another CMake project: a small program there links the game's libraries
# and plays, the game's tests stay out of that build unless asked for, and what the game
# generates lands in its own folder of the build, not at the top.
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
# Asked for, the tests are there and find their scripts in the game's tree.
cmake -S "$root/tests/app/subproject" -B "$work/with-tests" -G Ninja -DMOONPIXY_ROOT="$root" \
  -DMOONPIXY_TESTS=ON >"$work/configure-tests.log" 2>&1 ||
  { cat "$work/configure-tests.log"; echo "the host project did not configure with the tests"; exit 1; }
cmake --build "$work/with-tests" --target help | grep -q "test_platform" ||
  { echo "MOONPIXY_TESTS=ON did not add the game's tests"; exit 1; }
grep -q "$root/tests/app/command_line.sh" "$work/with-tests/moonpixy/CTestTestfile.cmake" ||
  { echo "the game's script tests are not found in its own tree"; exit 1; }

cmake --build "$build" -j8 --target host moonpixy_sounds >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; echo "the host program did not build"; exit 1; }
[ -f "$build/moonpixy/sounds/rendered.stamp" ] || { echo "the sounds are not in the game's folder of the build"; exit 1; }
[ ! -e "$build/sounds" ] || { echo "the sounds went to the top of the outer build"; exit 1; }

out="$("$build/host" 2>&1)" || { echo "$out"; echo "the host program failed"; exit 1; }
grep -q "host: GamePlayScene" <<<"$out" || { echo "$out"; echo "the host program did not reach the game"; exit 1; }
echo "subproject: ok"
