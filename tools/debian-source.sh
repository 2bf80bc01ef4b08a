#!/usr/bin/env bash
# Fetches and unpacks the source of a Debian package from the archive this machine's apt uses,
# without touching the machine's own apt configuration: a private source list (the archive of
# this machine's apt sources, as deb-src) and a private package index under STATE_DIR.
#   tools/debian-source.sh STATE_DIR PACKAGE DEST_DIR
# Leaves the unpacked tree in DEST_DIR/PACKAGE-VERSION and prints its path.
set -euo pipefail
state=$(mkdir -p "$1" && cd "$1" && pwd)
package=$2
dest=$(mkdir -p "$3" && cd "$3" && pwd)

mkdir -p "$state/parts" "$state/lists/partial" "$state/cache/archives/partial"
# The security archive's sources are left out: its mirror here serves binary packages only, and a
# source there would shadow the main archive's (zlib's security update would then be unreachable).
"$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh" deb-src |
  awk 'BEGIN { RS = ""; ORS = "\n\n" } !/Suites:[^\n]*-security/' >"$state/parts/source.sources"
[[ -s $state/parts/source.sources ]] ||
  { echo "no Debian 12 archive in this machine's apt sources" >&2; exit 1; }

apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts"
     -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache"
     -o Dir::State::status=/var/lib/dpkg/status -o APT::Sandbox::User=root)
"${apt[@]}" update >"$state/update.log" 2>&1 || { cat "$state/update.log" >&2; exit 1; }
cd "$dest"
"${apt[@]}" source --download-only "$package" >"$state/source-$package.log" 2>&1 ||
  { cat "$state/source-$package.log" >&2; exit 1; }
dsc=$(find "$dest" -maxdepth 1 -name "${package}_*.dsc" -printf '%T@ %p\n' | sort -rn | head -n 1 | cut -d' ' -f2-)
version=$(sed -n 's/^Version: \(.*:\)\{0,1\}\([^-]*\).*/\2/p' "$dsc" | head -1)
tree="$dest/$package-$version"
rm -rf "$tree"
# apt has checked the files against the archive's signed index; dpkg-source need not verify again.
dpkg-source --no-check -x "$dsc" "$tree" >"$state/unpack-$package.log" 2>&1 ||
  { cat "$state/unpack-$package.log" >&2; exit 1; }
echo "$tree"
