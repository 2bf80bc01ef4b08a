#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every installed piece is there and
# that the launcher starts the game in its own folder with the default settings.
#   tools/install-test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zoomrath bin/zoomrath-launch share/zoomrath/bike.ini \
         share/applications/zoomrath.desktop share/man/man6/zoomrath.6.gz \
         share/man/man6/zoomrath-launch.6.gz share/metainfo/org.zoomrath.quarn2.metainfo.xml \
         share/icons/hicolor/64x64/apps/zoomrath.png share/icons/hicolor/256x256/apps/zoomrath.png; do
  [[ -s "$prefix/$f" ]] || { echo "missing after install: $f"; exit 1; }
done
grep -q "^Exec=zoomrath-launch" "$prefix/share/applications/zoomrath.desktop" ||
  { echo "the desktop entry does not start the installed launcher"; exit 1; }
head -c 8 "$prefix/share/icons/hicolor/64x64/apps/zoomrath.png" | od -An -c | grep -q 'P   N   G' ||
  { echo "the icon is not a PNG"; exit 1; }

# The launcher: a fresh player gets the default bike.ini in the configuration folder.
printf 'key Escape\nkey x\n' >"$home/quit.txt"
HOME="$home" XDG_CONFIG_HOME="$home/config" "$prefix/bin/zoomrath-launch" --headless --script "$home/quit.txt"
cmp -s "$home/config/zoomrath/bike.ini" "$prefix/share/zoomrath/bike.ini" ||
  { echo "the launcher did not put the default settings in place"; exit 1; }

# The first start is atomic: a copy that fails part-way (here the file size limit, as a full disk
# would) leaves nothing, not an empty file that would stop every later start; an empty file left
# by an earlier version is replaced; two first starts at once both start.
launch() {
  HOME="$home" XDG_CONFIG_HOME="$home/$1" "$prefix/bin/zoomrath-launch" --headless --script "$home/quit.txt"
}
if (ulimit -f 0 && launch full) 2>/dev/null; then
  echo "the launcher started although the default could not be copied"; exit 1
fi
[[ -z $(ls -A "$home/full/zoomrath") ]] ||
  { echo "a failed first copy left files behind:" "$(ls -A "$home/full/zoomrath")"; exit 1; }
mkdir -p "$home/empty/zoomrath"
: >"$home/empty/zoomrath/bike.ini"
launch empty
cmp -s "$home/empty/zoomrath/bike.ini" "$prefix/share/zoomrath/bike.ini" ||
  { echo "the launcher kept an empty bike.ini"; exit 1; }
for run in $(seq 40); do
  launch "twice-$run" & first=$!
  launch "twice-$run" & second=$!
  if ! wait "$first" || ! wait "$second"; then
    echo "one of two first starts at once failed (run $run)"; exit 1
  fi
  [[ $(ls -A "$home/twice-$run/zoomrath") == bike.ini ]] ||
    { echo "two first starts left" "$(ls -A "$home/twice-$run/zoomrath")"; exit 1; }
done
# The launcher names the player's pictures folder for Print Screen; the program itself answers
# --version from anywhere.
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_PICTURES_DIR="$home/My Pictures" \
  sh -x "$prefix/bin/zoomrath-launch" --version >"$home/version.txt" 2>"$home/launch.txt"
grep -qF -- "--pictures $home/My Pictures/zoomrath --version" "$home/launch.txt" ||
  { echo "the launcher does not pass the pictures folder:"; cat "$home/launch.txt"; exit 1; }
grep -q '^zoomrath (Zoomrath Quarn II) [0-9]' "$home/version.txt" ||
  { echo "the installed program gives no version"; exit 1; }
echo "install test passed"
