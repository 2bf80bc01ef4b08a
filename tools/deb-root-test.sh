#!/usr/bin/env bash
# Installs the Debian package into a throwaway Debian 12 root with apt-get, as a player would
# (`apt-get install ./zoomrath_VERSION_amd64.deb`, its dependencies fetched from the archive this
# machine's apt uses), checks the installed files, and plays random headless scripts with the
# installed launcher and program: each trace must equal the one of REFERENCE_BINARY, a build of
# the same sources outside the package.
#   tools/deb-root-test.sh DEB REFERENCE_BINARY [WORK_DIR]     (default: beside DEB, root-test/)
# A minimal root made by debootstrap is kept in WORK_DIR as a tar file and reused; the root that
# the package goes into is made anew from it every time and removed afterwards.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=$(realpath "${1:?usage: deb-root-test.sh DEB REFERENCE_BINARY [WORK_DIR]}")
reference=$(realpath "${2:?usage: deb-root-test.sh DEB REFERENCE_BINARY [WORK_DIR]}")
work=$(mkdir -p "${3:-$(dirname "$deb")/root-test}" && cd "${3:-$(dirname "$deb")/root-test}" && pwd)
scripts=${ZOOMRATH_ROOT_SCRIPTS:-5}
[[ $(id -u) -eq 0 ]] || { echo "the root test needs root (debootstrap, chroot)"; exit 1; }

stamp() { echo "== $* ($(date +%T))"; }
fail() { echo "package root test failed: $*"; exit 1; }

archive=$("$top/tools/debian-archive.sh" deb)
mirror=$(awk '/^URIs:/ { print $2; exit }' <<<"$archive")
[[ -n $mirror ]] || fail "no Debian 12 archive in this machine's apt sources"

base="$work/bookworm-minbase.tar"
if [[ ! -s $base ]]; then
  stamp "a minimal Debian 12 root from $mirror"
  rm -rf "$work/base"
  debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -30 "$work/debootstrap.log"; fail "debootstrap"; }
  tar -C "$work/base" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$work/base"
fi

root="$work/root"
rm -rf "$root"
mkdir -p "$root"
cleanup() { rm -rf "$root"; }
trap cleanup EXIT
tar -C "$root" -xf "$base"
rm -f "$root/etc/apt/sources.list"
printf '%s\n' "$archive" >"$root/etc/apt/sources.list.d/debian.sources"
cp /etc/resolv.conf "$root/etc/resolv.conf"
install -m 644 "$deb" "$root/tmp/$(basename "$deb")"

# A mount namespace of its own, so that /proc inside the root goes away with it whatever happens.
in_root() { unshare --mount --fork chroot "$root" /bin/sh -c 'mount -t proc proc /proc && exec "$@"' sh "$@"; }

stamp "apt-get install ./$(basename "$deb") in the root"
in_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log"; fail "apt-get update in the root"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$deb")" >>"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log"; fail "apt-get install of the package"; }
in_root dpkg-query -W -f='${Status}\n' zoomrath | grep -q "install ok installed" ||
  fail "the package is not installed"
for f in usr/games/zoomrath usr/games/zoomrath-launch usr/share/zoomrath/bike.ini \
         usr/share/applications/zoomrath.desktop usr/share/metainfo/org.zoomrath.quarn2.metainfo.xml \
         usr/share/man/man6/zoomrath.6.gz usr/share/man/man6/zoomrath-launch.6.gz \
         usr/share/doc/zoomrath/copyright usr/share/doc/zoomrath/changelog.gz \
         usr/share/icons/hicolor/64x64/apps/zoomrath.png; do
  [[ -s $root/$f ]] || fail "missing after install: /$f"
done

stamp "$scripts random scripts, installed launcher against $(basename "$reference")"
mkdir -p "$work/reference"
for n in $(seq "$scripts"); do
  "$top/tools/random-script.sh" "$n" >"$root/tmp/script.txt"
  # A new player each time: the launcher copies the default settings into a fresh home.
  rm -rf "$root/tmp/player"
  in_root env HOME=/tmp/player /usr/games/zoomrath-launch --headless --script /tmp/script.txt \
    --trace /tmp/trace.csv >/dev/null || fail "the installed game failed on script $n"
  rm -rf "$work/reference"/*
  cp "$top/data/bike.ini" "$work/reference/"
  (cd "$work/reference" && "$reference" --headless --script "$root/tmp/script.txt" --trace trace.csv) \
    >/dev/null || fail "the reference build failed on script $n"
  cmp "$root/tmp/trace.csv" "$work/reference/trace.csv" ||
    fail "script $n: the installed game's trace differs from the reference build's"
  echo "script $n: $(($(wc -l <"$work/reference/trace.csv") - 1)) frames, traces equal"
done
echo "package root test passed"
