#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that are missing, through sudo when not root.
#   tools/install-deps.sh play   what building and playing needs
#   tools/install-deps.sh test   that, plus the test tools and a virtual X server
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev zlib1g-dev)
if [[ "${1:-play}" == test ]]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils imagemagick)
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
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
