#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DMOONPIXY_TESTS=OFF -DMOONPIXY_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target moonpixy
exec "$build/moonpixy" "$@"
