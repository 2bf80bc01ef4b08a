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
check_name="package root test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
deb=$(realpath "${1:?usage: deb-root-test.sh DEB REFERENCE_BINARY [WORK_DIR]}")
reference=$(realpath "${2:?usage: deb-root-test.sh DEB REFERENCE_BINARY [WORK_DIR]}")
kept=$(mkdir -p "${3:-$(dirname "$deb")/root-test}" && cd "${3:-$(dirname "$deb")/root-test}" && pwd)
scripts=${ZOOMRATH_ROOT_SCRIPTS:-5}
[[ $(id -u) -eq 0 ]] || { echo "the root test needs root (debootstrap, chroot)"; exit 1; }

stamp() { echo "== $* ($(date +%T))"; }

archive=$("$top/tools/debian-archive.sh" deb)
mirror=$(awk '/^URIs:/ { print $2; exit }' <<<"$archive")
[[ -n $mirror ]] || fail "no Debian 12 archive in this machine's apt sources"

base="$kept/bookworm-minbase.tar"
if [[ ! -s $base ]]; then
  stamp "a minimal Debian 12 root from $mirror"
  rm -rf "$kept/base"
  debootstrap --variant=minbase bookworm "$kept/base" "$mirror" >"$kept/debootstrap.log" 2>&1 ||
    { tail -30 "$kept/debootstrap.log"; fail "debootstrap"; }
  tar -C "$kept/base" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$kept/base"
fi

root="$kept/root"
rm -rf "$root"
mkdir -p "$root"
at_exit "rm -rf '$root'"
tar -C "$root" -xf "$base"
rm -f "$root/etc/apt/sources.list"
printf '%s\n' "$archive" >"$root/etc/apt/sources.list.d/debian.sources"
cp /etc/resolv.conf "$root/etc/resolv.conf"
install -m 644 "$deb" "$root/tmp/$(basename "$deb")"

# A mount namespace of its own, so that /proc inside the root goes away with it whatever happens.
in_root() { unshare --mount --fork chroot "$root" /bin/sh -c 'mount -t proc proc /proc && exec "$@"' sh "$@"; }

stamp "apt-get install ./$(basename "$deb") in the root"
in_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$kept/apt.log" 2>&1 ||
  { tail -30 "$kept/apt.log"; fail "apt-get update in the root"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$deb")" >>"$kept/apt.log" 2>&1 ||
  { tail -30 "$kept/apt.log"; fail "apt-get install of the package"; }
# shellcheck disable=SC2016  # ${Status} is dpkg-query's field, not the shell's
status=$(in_root dpkg-query -W -f='${Status}' zoomrath) || status="not known to dpkg"
[[ $status == "install ok installed" ]] || fail "the package is not installed ($status)"
for f in usr/games/zoomrath usr/games/zoomrath-launch usr/share/zoomrath/bike.ini \
         usr/share/applications/zoomrath.desktop usr/share/metainfo/org.zoomrath.quarn2.metainfo.xml \
         usr/share/man/man6/zoomrath.6.gz usr/share/man/man6/zoomrath-launch.6.gz \
         usr/share/doc/zoomrath/copyright usr/share/doc/zoomrath/changelog.gz \
         usr/share/icons/hicolor/64x64/apps/zoomrath.png; do
  [[ -s $root/$f ]] || fail "missing after install: /$f"
done

# Without HOME (a service, a bare su) the launcher takes the home from the user database, as
# root's /root here, and never makes /.config; a user the database does not know is told so,
# with status 1.
in_root env -u HOME /usr/games/zoomrath-launch --version >/dev/null ||
  fail "the launcher without HOME failed"
[[ -s $root/root/.config/zoomrath/bike.ini ]] || fail "without HOME the settings are not in /root/.config"
[[ ! -e $root/.config ]] || fail "without HOME the launcher made /.config"
status=0
said=$(in_root setpriv --reuid 4242 --regid 4242 --clear-groups env -u HOME \
  /usr/games/zoomrath-launch --version 2>&1 >/dev/null) || status=$?
[[ $status -eq 1 && $said == "zoomrath-launch: HOME is not set"* ]] ||
  fail "a user without a home ended with status $status and said: $said"
[[ ! -e $root/.config ]] || fail "a user without a home made /.config"

stamp "$scripts random scripts, installed launcher against $(basename "$reference")"
# A new player each time: the launcher copies the default settings into a fresh home.
play_installed() {
  cp "$1" "$root/tmp/script.txt"
  rm -rf "$root/tmp/player" "$root/tmp/trace.csv"
  in_root env HOME=/tmp/player /usr/games/zoomrath-launch --headless --script /tmp/script.txt \
    --trace /tmp/trace.csv >/dev/null || return 1
  cp "$root/tmp/trace.csv" "$2"
}
same_traces "$scripts" "$reference" play_installed
echo "package root test passed"
