#!/usr/bin/env bash
# Tries every file that tools/release.sh made in DIST_DIR as a player or a host gets it, each
# unpacked in a clean place, so that what is handed out is what was tested:
#   the checksums hold, and every name carries the version of the notes;
#   the Windows zip in a fresh wine prefix (tools/windows-zip-test.sh);
#   the Debian package installed in a Debian 12 root (tools/deb-root-test.sh; needs root);
#   the web page unpacked, served as a static host serves it, and played in chromium
#   (tests/web/archive_check.js): the menu's picture and a replay's trace equal the native ones;
#   the source archive built on its own and its traces compared.
# Traces and pictures are held against REFERENCE_BINARY, a native build of the same sources.
#   tools/release-test.sh DIST_DIR REFERENCE_BINARY
set -euo pipefail
check_name="release test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
dist=$(realpath "${1:?usage: release-test.sh DIST_DIR REFERENCE_BINARY}")
reference=$(realpath "${2:?usage: release-test.sh DIST_DIR REFERENCE_BINARY}")
jobs=${ZOOMRATH_JOBS:-$(nproc)}

stamp() { echo "== $* ($(date +%T))"; }

notes=$(ls "$dist"/zoomrath-*-release-notes.md)
version=$(basename "$notes")
version=${version#zoomrath-}
version=${version%-release-notes.md}
stamp "release $version: the checksums and the names"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold"
expected="SHA256SUMS zoomrath-$version-release-notes.md zoomrath-$version-source.tar.gz"
expected+=" zoomrath-$version-web.zip zoomrath-$version-windows-x86_64.zip zoomrath_${version}_amd64.deb"
present=$(find "$dist" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
[[ $present == "$(tr ' ' '\n' <<<"$expected" | sort | tr '\n' ' ')" ]] ||
  fail "the release holds: $present"
[[ $("$reference" --version | head -n 1) == *" $version" ]] ||
  fail "the reference build is not version $version"

stamp "the Windows zip"
"$top/tools/windows-zip-test.sh" "$dist/zoomrath-$version-windows-x86_64.zip" "$reference"

stamp "the Debian package"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" "$top/tools/deb-root-test.sh" "$dist/zoomrath_${version}_amd64.deb" "$reference" \
  "$top/build-deb/root-test"

make_work_folder

stamp "the web page"
mkdir "$work/page"
unzip -q "$dist/zoomrath-$version-web.zip" -d "$work/page"
[[ -f $work/page/index.html ]] || fail "the page's archive has no index.html at the top"
use_browser_modules "$top/build-web"
node "$top/tests/web/archive_check.js" "$work/page" "$reference"

stamp "the source archive, built on its own"
tar -xzf "$dist/zoomrath-$version-source.tar.gz" -C "$work"
source_tree="$work/zoomrath-$version"
[[ -f $source_tree/CMakeLists.txt ]] || fail "the source archive has no zoomrath-$version/ folder"
[[ ! -e $source_tree/.git ]] || fail "the source archive holds a git folder"
cmake -S "$source_tree" -B "$work/source-build" -DCMAKE_BUILD_TYPE=Release -DZOOMRATH_TESTS=OFF \
  >"$work/source-configure.log" 2>&1 || { cat "$work/source-configure.log"; fail "configure"; }
cmake --build "$work/source-build" -j"$jobs" --target zoomrath >"$work/source-build.log" 2>&1 ||
  { tail -40 "$work/source-build.log"; fail "the source archive does not build"; }
[[ $("$work/source-build/zoomrath" --version | head -n 1) == *" $version" ]] ||
  fail "the source archive's build is not version $version"
play_source() {
  local folder
  folder=$(dirname "$2")/source
  rm -rf "$folder"
  mkdir "$folder"
  cp "$source_tree/data/bike.ini" "$folder/"
  (cd "$folder" && "$work/source-build/zoomrath" --headless --script "$1" --trace "$2") >/dev/null
}
same_traces "${ZOOMRATH_SOURCE_SCRIPTS:-5}" "$reference" play_source

echo "release test passed: $version, its checksums, the zip under wine, the package in a Debian 12 root, the page served and played, the sources built"
