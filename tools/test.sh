#!/usr/bin/env bash
# Builds everything and runs every check:
#   1. the whole suite (unit and headless tests, the replay corpus headless and in the window, the
#      real window under a virtual X server, the installation, shellcheck, a short soak), built
#      as released;
#   2. the same suite built with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and the
#      display drawing with its portable code instead of SSE2;
#   3. the web build: the Node build against the native one and the replay corpus, ESLint, and
#      the page in chromium;
#   4. the fuzzers (settings file, scripts) for a short while each;
#   5. the release (tools/release.sh, its files then tried by tools/release-test.sh): the
#      Windows build (its suite run through wine, then the zip unpacked in a fresh wine prefix:
#      traces equal to the native build's, the window test), the Debian package (lintian, then
#      installed with apt-get into a throwaway Debian 12 root, where the installed game's traces
#      equal the native build's), the page's archive served and played in chromium, and the
#      source archive built on its own with traces equal to the native build's.
# tools/test.sh --quick runs the first only; --sanitize the second only; --web the first's native
# program (built when missing) and the third; --packages the fifth. Both suites are built with
# -Wall -Wextra -Werror: a warning from either compiler fails the run.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-all}
case $mode in
  all | --quick | --sanitize | --web | --packages) ;;
  *) echo "usage: tools/test.sh [--quick | --sanitize | --web | --packages]" >&2; exit 2 ;;
esac
"$top/tools/install-deps.sh" test
jobs=${ZOOMRATH_JOBS:-$(nproc)}

suite() {
  local build=$1
  shift
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOOMRATH_BENCH=ON \
    -DZOOMRATH_WERROR=ON "$@" >/dev/null
  cmake --build "$build" -j"$jobs"
  (cd "$build" && ctest --output-on-failure -j"$jobs")
}

if [[ $mode == all || $mode == --quick ]]; then
  echo "== the suite"
  suite "$top/build-test"
fi
if [[ $mode == all || $mode == --sanitize ]]; then
  echo "== the suite built with clang, under AddressSanitizer and UndefinedBehaviorSanitizer"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  suite "$top/build-sanitize" -DZOOMRATH_SANITIZE=ON -DZOOMRATH_PORTABLE_DRAWING=ON \
    -DCMAKE_CXX_COMPILER=clang++
fi
if [[ $mode == all || $mode == --web ]]; then
  echo "== the web build"
  "$top/tools/web-test.sh" "$top/build-test/zoomrath"
fi
if [[ $mode == all ]]; then
  echo "== the fuzzers: settings file and scripts"
  "$top/tools/fuzz.sh" 30
fi
if [[ $mode == all || $mode == --packages ]]; then
  # Each part says how long it took: a cold run (fresh clone) builds SDL2, GoogleTest and the
  # Debian 12 root first; later runs reuse them from the build folders.
  timed() {
    local start=$SECONDS
    echo "== $1"
    shift
    "$@"
    echo "-- took $((SECONDS - start)) s"
  }
  # The native build that the packages' traces are held against: the suite's own.
  cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOOMRATH_BENCH=ON >/dev/null
  cmake --build "$top/build-test" -j"$jobs" --target zoomrath picture_layout >/dev/null
  reference="$top/build-test/zoomrath"
  timed "every release file: the Windows build and its tests under wine, the Debian package and lintian, the page, the sources" \
    "$top/tools/release.sh" --allow-dirty "$top/build-release/dist"
  timed "the release files as players and hosts get them" \
    "$top/tools/release-test.sh" "$top/build-release/dist" "$reference"
fi
