#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test (the windowed ones under a virtual display when there is no display).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-test"
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOONPIXY_SANITIZE=ON -DMOONPIXY_BENCH=ON
cmake --build "$build" --parallel "$(nproc)"

# Any sanitizer report fails the run.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Sound tests use OpenAL Soft's silent or file output; never a real device.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

ctest_cmd=(ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)")
if [ -n "${DISPLAY:-}" ]; then
  "${ctest_cmd[@]}"
else
  xvfb-run -a -s "-screen 0 1280x720x24" "${ctest_cmd[@]}"
fi
echo "test: all tests passed"
