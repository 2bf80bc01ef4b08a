#!/usr/bin/env bash
# Builds the Debian package zoomrath_VERSION_amd64.deb into BUILD_DIR (default build-deb/) and
# checks it with lintian, which must report no error and no warning.
#   tools/package.sh [BUILD_DIR]
# The programs go to /usr/games, built with Debian's own compiler and linker flags (hardening
# included); dpkg-shlibdeps works out the dependencies.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(mkdir -p "${1:-$top/build-deb}" && cd "${1:-$top/build-deb}" && pwd)
jobs=${ZOOMRATH_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
"$top/tools/install-deps.sh" play
"$top/tools/install-deps.sh" deb

# dpkg-buildflags puts the preprocessor flags apart; CMake takes them with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# The package's maintainer is whoever makes it, named as Debian's tools take it; without
# DEBFULLNAME and DEBEMAIL the build's default stands.
maintainer=()
if [[ -n ${DEBFULLNAME:-} && -n ${DEBEMAIL:-} ]]; then
  maintainer=(-DZOOMRATH_MAINTAINER="$DEBFULLNAME <$DEBEMAIL>")
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=None -DZOOMRATH_TESTS=OFF "${maintainer[@]}" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$jobs"
rm -f "$build"/zoomrath_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/zoomrath_*_amd64.deb)
echo "built $deb"

# The description for software centres and the desktop entry, as their own validators see them.
appstreamcli validate --pedantic --no-net "$build/metainfo/org.zoomrath.quarn2.metainfo.xml"
desktop-file-validate "$top/data/zoomrath.desktop"

# No error and no warning; informational tags are printed but do not fail the check.
lintian --fail-on error,warning --info --suppress-tags-from-file /dev/null "$deb"
echo "lintian: no error, no warning"
