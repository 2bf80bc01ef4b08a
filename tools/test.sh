#!/usr/bin/env bash
# Builds everything and runs every test: the unit and headless tests, and the real window under
# a virtual X server. With --sanitize, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of its own.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/tools/install-deps.sh" test

build="$top/build-test"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOOMRATH_BENCH=ON)
if [[ "${1:-}" == --sanitize ]]; then
  build="$top/build-sanitize"
  flags+=(-DZOOMRATH_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S "$top" -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
