#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that are missing, through sudo when not root.
#   tools/install-deps.sh play   what building and playing needs
#   tools/install-deps.sh test   that, plus the test tools and a virtual X server
#   tools/install-deps.sh windows  the MinGW-w64 cross compiler, wine, zip
#   tools/install-deps.sh deb    what builds, checks and test-installs the Debian package
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev zlib1g-dev)
case "${1:-play}" in
  play) ;;
  test) packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick) ;;
  # dpkg-dev unpacks Debian's SDL2 source; wine64 runs the cross-built programs; the GoogleTest
  # sources are compiled again for Windows.
  windows) packages=(cmake dpkg-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 zip unzip
                     googletest xvfb xdotool x11-apps imagemagick) ;;
  deb) packages=(dpkg-dev lintian debootstrap appstream desktop-file-utils) ;;
  *) echo "usage: $0 [play|test|windows|deb]" >&2; exit 2 ;;
esac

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
