#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that are missing, through sudo when not root.
#   tools/install-deps.sh play       what building and playing needs
#   tools/install-deps.sh test       that, plus the test tools, a virtual X server, and what the
#                                    web build and its tests need
#   tools/install-deps.sh web        what building and serving the web page needs
#   tools/install-deps.sh web-test   that, plus the browser and npm for the browser test
#   tools/install-deps.sh windows    the MinGW-w64 cross compiler, wine, zip
#   tools/install-deps.sh deb        what builds, checks and test-installs the Debian package
set -euo pipefail

mode=${1:-play}
packages=()
case $mode in
  play) packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev zlib1g-dev python3) ;;
  test) packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev zlib1g-dev python3 libgtest-dev
                  libbenchmark-dev clang-format xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick clang
                  shellcheck xz-utils strace) ;;
  # dpkg-dev unpacks Debian's SDL2 source; wine64 runs the cross-built programs; the GoogleTest
  # sources are compiled again for Windows.
  windows) packages=(cmake dpkg-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 zip
                     unzip googletest xvfb xdotool x11-apps imagemagick python3 xz-utils) ;;
  deb) packages=(dpkg-dev lintian debootstrap appstream desktop-file-utils python3) ;;
  web | web-test) ;;
  *) echo "usage: $0 [play|test|web|web-test|windows|deb]" >&2; exit 2 ;;
esac
# Emscripten needs acorn on Node's path (NODE_PATH=/usr/share/nodejs); the page is served by
# tools/page_server.py (Python); dpkg-dev unpacks Debian's zlib source, which the web build
# compiles; brotli makes the page's compressed copies that browsers take best.
web=(cmake emscripten node-acorn python3 dpkg-dev brotli)
case $mode in
  web) packages+=("${web[@]}") ;;
  test | web-test) packages+=("${web[@]}" chromium imagemagick xz-utils strace) ;;
esac
# npm comes with some builds of Node itself; Debian's npm package is wanted only without one.
if [[ $mode == test || $mode == web-test ]] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
"${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
