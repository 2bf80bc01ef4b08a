#!/usr/bin/env bash
# Makes every file of a release into DIST_DIR (default dist/), each name carrying the version:
#   zoomrath-VERSION-windows-x86_64.zip   the Windows build (tools/windows.sh, which runs the
#                                         Windows suite under wine before it makes the zip)
#   zoomrath_VERSION_amd64.deb            the Debian package (tools/package.sh, lintian clean)
#   zoomrath-VERSION-web.zip              the web page for any static host, index.html at the top
#   zoomrath-VERSION-source.tar.gz        the sources of the commit (git archive)
#   zoomrath-VERSION-release-notes.md     the version's section of CHANGELOG.md
#   SHA256SUMS                            the checksums of all of them
# A release is made from a commit: a tree with changes not committed (untracked files included)
# is refused, and DIST_DIR is left as it was. --allow-dirty builds such a tree all the same (the
# test command does, so that a developer's tree can be tested); its notes say so.
#   tools/release.sh [--allow-dirty] [DIST_DIR]
# tools/release-test.sh DIST_DIR REFERENCE_BINARY tries each file as a player or host gets it.
set -euo pipefail
check_name=release
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
dirty_ok=false
if [[ ${1:-} == --allow-dirty ]]; then
  dirty_ok=true
  shift
fi
dist=${1:-$top/dist}

changes=$(git -C "$top" status --porcelain --untracked-files=normal)
if [[ -n $changes ]]; then
  if ! $dirty_ok; then
    echo "release: the tree has changes that are not committed; a release is made from a commit:" >&2
    echo "$changes" >&2
    exit 1
  fi
  echo "release: building a tree with changes that are not committed (--allow-dirty)"
fi

version=$(sed -n 's/^project(zoomrath .*VERSION \([0-9][0-9.]*\)).*$/\1/p' "$top/CMakeLists.txt")
[[ -n $version ]] || fail "no version in CMakeLists.txt's project()"
# The version's section of the changelog, without its heading, up to the next version's.
notes=$(awk -v v="$version" '
  /^## \[/ { inside = index($0, "## [" v "] - ") == 1; next }
  inside' "$top/CHANGELOG.md")
[[ -n ${notes//[[:space:]]/} ]] || fail "CHANGELOG.md has no section \"## [$version] - DATE\""
date=$(sed -n "s/^## \[$version\] - \([0-9-]*\)$/\1/p" "$top/CHANGELOG.md")
commit=$(git -C "$top" rev-parse HEAD)
need_programs fail zip sha256sum

"$top/tools/windows.sh" "$top/build-windows"
"$top/tools/package.sh" "$top/build-deb"
"$top/tools/web.sh" --build-only

# The new files are put together apart and take the place of the old ones only when all of
# them are made, so a failed release leaves DIST_DIR as it was.
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
next=$(mktemp -d "$dist/.next-XXXXXX")
at_exit "rm -rf '$next'"
cp "$top/build-windows/zoomrath-windows-x86_64.zip" "$next/zoomrath-$version-windows-x86_64.zip"
cp "$top/build-deb/zoomrath_${version}_amd64.deb" "$next/"
# The page as it is served, less the compressed copies a server of ours may send in its place:
# a static host compresses by itself.
(cd "$top/build-web/page" && find . -type f ! -name '*.gz' ! -name '*.br' | sort |
  zip -q -X "$next/zoomrath-$version-web.zip" -@)
git -C "$top" archive --format=tar.gz --prefix="zoomrath-$version/" -o \
  "$next/zoomrath-$version-source.tar.gz" "$commit"
{
  echo "# Zoomrath Quarn II $version ($date)"
  echo
  echo "Made from commit $commit$([[ -n $changes ]] && echo ', with changes not committed')."
  echo "$notes"
  echo
  echo "## The files"
  echo
  echo "- \`zoomrath-$version-windows-x86_64.zip\`: for Windows; unpack it anywhere and start \`zoomrath.exe\`."
  echo "- \`zoomrath_${version}_amd64.deb\`: for Debian 12 or Ubuntu 22.04 and later; \`sudo apt install ./zoomrath_${version}_amd64.deb\`."
  echo "- \`zoomrath-$version-web.zip\`: the web page, for any static web host (its \`index.html\` at the top)."
  echo "- \`zoomrath-$version-source.tar.gz\`: the sources; \`tools/play.sh\` in the unpacked folder builds and plays."
  echo "- \`SHA256SUMS\`: \`sha256sum -c SHA256SUMS\` checks the files."
} >"$next/zoomrath-$version-release-notes.md"
(cd "$next" && sha256sum -- zoomrath* >SHA256SUMS)

find "$dist" -mindepth 1 -maxdepth 1 ! -name "$(basename "$next")" -exec rm -rf {} +
mv "$next"/* "$dist/"
rmdir "$next"
echo "release $version in $dist:"
find "$dist" -mindepth 1 -maxdepth 1 -printf '  %10s  %f\n' | sort -k2
