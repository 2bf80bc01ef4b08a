#!/usr/bin/env bash
# The whole-game picture test with the expected picture of the first frame that differs, which no
# file keeps: builds the test program of COMMIT (HEAD when not given, whose pictures are those
# before an uncommitted change) in build-reference/, then runs BUILD_DIR's whole-game test with
# that program as its reference. The test names the folder it writes the pictures into.
#   tools/whole-game-pictures.sh [BUILD_DIR [COMMIT]]     (default build-test/ and HEAD)
# The reference is built once for each commit and kept.
set -euo pipefail
check_name="whole-game pictures"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=$(realpath "${1:-$top/build-test}")
commit=$(git -C "$top" rev-parse --verify --quiet "${2:-HEAD}^{commit}") || fail "no commit ${2:-HEAD}"
jobs=${ZOOMRATH_JOBS:-$(nproc)}
[[ -x $build/tests/zoomrath_tests ]] || fail "no test program in $build/tests"

reference="$top/build-reference/${commit:0:12}"
program="$reference/build/tests/zoomrath_tests"
if [[ ! -x $program ]]; then
  echo "== the test program of ${commit:0:12}, in $reference"
  rm -rf "$reference"
  mkdir -p "$reference/source"
  git -C "$top" archive "$commit" | tar -x -C "$reference/source"
  cmake -S "$reference/source" -B "$reference/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZOOMRATH_WINDOW=OFF >"$reference/configure.log" 2>&1 ||
    { cat "$reference/configure.log"; fail "the reference could not be configured"; }
  cmake --build "$reference/build" -j"$jobs" --target zoomrath_tests >"$reference/build.log" 2>&1 ||
    { tail -30 "$reference/build.log"; fail "the reference did not build"; }
fi
cd "$build/tests"
ZOOMRATH_WHOLE_GAME_REFERENCE=$program exec ./zoomrath_tests \
  --gtest_filter=WholeGame.PicturesOfALongRunAreUnchanged
