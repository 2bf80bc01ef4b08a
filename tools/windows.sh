#!/usr/bin/env bash
# The Windows build: a cross build with MinGW-w64 of the game and its tests, the tests run through
# wine by CTest, and zoomrath-windows-x86_64.zip (zoomrath.exe, bike.ini, a README for players,
# the game's licence and the notices of the libraries linked into it).
#   tools/windows.sh [BUILD_DIR]     (default build-windows/)
# SDL2 is built from Debian's own source package, once, as a static library in BUILD_DIR/sdl2;
# later runs reuse it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=$(mkdir -p "${1:-$top/build-windows}" && cd "${1:-$top/build-windows}" && pwd)
jobs=${ZOOMRATH_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
toolchain="$top/cmake/mingw-w64-x86_64.cmake"
"$top/tools/install-deps.sh" windows

stamp() { echo "== $* ($(date +%T))"; }

sdl="$build/sdl2"
if [[ ! -e $sdl/prefix/.done ]]; then
  stamp "SDL2 from Debian's source package, for MinGW"
  rm -rf "$sdl"
  tree=$("$top/tools/debian-source.sh" "$sdl/apt" libsdl2 "$sdl/source")
  # The library alone: no test programs, no DLL, nothing that needs a host tool.
  cmake -S "$tree" -B "$sdl/build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl/prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_STATIC_PIC=OFF >"$sdl/configure.log" 2>&1 || { cat "$sdl/configure.log"; exit 1; }
  cmake --build "$sdl/build" -j"$jobs" >"$sdl/build.log" 2>&1 || { tail -50 "$sdl/build.log"; exit 1; }
  cmake --install "$sdl/build" >"$sdl/install.log" 2>&1 || { cat "$sdl/install.log"; exit 1; }
  touch "$sdl/prefix/.done"
fi

# GoogleTest from Debian's googletest sources, for the test programs.
gtest="$build/gtest"
if [[ ! -e $gtest/prefix/.done ]]; then
  stamp "GoogleTest for MinGW"
  rm -rf "$gtest"
  cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/prefix" -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=OFF >"$build/gtest-configure.log" 2>&1 ||
    { cat "$build/gtest-configure.log"; exit 1; }
  cmake --build "$gtest/build" -j"$jobs" >"$build/gtest-build.log" 2>&1 ||
    { tail -50 "$build/gtest-build.log"; exit 1; }
  cmake --install "$gtest/build" >/dev/null
  touch "$gtest/prefix/.done"
fi

# The wine prefix that the tests (and the build's icon step) run in, with a wine server kept up
# for it while this script runs, on a virtual X server that the window test uses too: wine's
# desktop belongs to the display its server started on.
export WINEPREFIX="$build/game/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
start_virtual_display
export ZOOMRATH_TEST_DISPLAY=$DISPLAY
at_exit "wineserver -k 2>/dev/null"
[[ -e $WINEPREFIX/system.reg ]] || stamp "a wine prefix"
"$top/tools/wine-prefix.sh"

stamp "the game and its tests, for Windows"
# The zip's notices take SDL2's licence from the Debian source package it was built from.
sdl_copyright=$(find "$sdl/source" -maxdepth 3 -path '*/debian/copyright' | head -n 1)
[[ -n $sdl_copyright ]] || { echo "no debian/copyright in SDL2's source under $sdl/source" >&2; exit 1; }
cmake -S "$top" -B "$build/game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$sdl/prefix;$gtest/prefix" -DZOOMRATH_WINEPREFIX="$WINEPREFIX" \
  -DZOOMRATH_SDL2_COPYRIGHT="$sdl_copyright" \
  >"$build/game-configure.log" 2>&1 ||
  { cat "$build/game-configure.log"; exit 1; }
cmake --build "$build/game" -j"$jobs"

stamp "the tests, through wine"
# Now and then, on a loaded machine, wine fails to start a test's program: the test fails at once
# with no output at all (seen once in five suites run side by side, on 2 cores each).
# The failed tests run once more, one at a time; one that fails again fails the build.
if ! (cd "$build/game" && ctest --output-on-failure -j"$jobs"); then
  echo "-- the failed tests once more, one at a time"
  (cd "$build/game" && ctest --rerun-failed --output-on-failure)
fi

stamp "zoomrath-windows-x86_64.zip"
(cd "$build/game" && cpack -G ZIP >cpack.log 2>&1) || { cat "$build/game/cpack.log"; exit 1; }
cp "$build/game/zoomrath-windows-x86_64.zip" "$build/"
echo "built $build/zoomrath-windows-x86_64.zip"
