#!/usr/bin/env bash
# Builds everything and runs every check:
#   1. the whole suite (unit and headless tests, the real window under a virtual X server, the
#      installation, a short soak), built as released;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzzers (settings file, scripts) for a short while each.
# tools/test.sh --quick runs the first only; --sanitize the second only.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-all}
"$top/tools/install-deps.sh" test
jobs=$(nproc)

suite() {
  local build=$1
  shift
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOOMRATH_BENCH=ON "$@" >/dev/null
  cmake --build "$build" -j"$jobs"
  (cd "$build" && ctest --output-on-failure -j"$jobs")
}

if [[ $mode == all || $mode == --quick ]]; then
  echo "== the suite"
  suite "$top/build-test"
fi
if [[ $mode == all || $mode == --sanitize ]]; then
  echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  suite "$top/build-sanitize" -DZOOMRATH_SANITIZE=ON
fi
if [[ $mode == all ]]; then
  echo "== the fuzzers: settings file and scripts"
  "$top/tools/fuzz.sh" 30
fi
