#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every installed piece is there and
# that the launcher starts the game in its own folder with the default settings.
#   tools/install-test.sh BUILD_DIR
set -euo pipefail
check_name="install test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${1:?usage: install-test.sh BUILD_DIR}
make_work_folder
prefix="$work/prefix"
home="$work/home"
mkdir "$prefix" "$home"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zoomrath bin/zoomrath-launch share/zoomrath/bike.ini \
         share/applications/zoomrath.desktop share/man/man6/zoomrath.6.gz \
         share/man/man6/zoomrath-launch.6.gz share/metainfo/org.zoomrath.quarn2.metainfo.xml \
         share/icons/hicolor/64x64/apps/zoomrath.png share/icons/hicolor/256x256/apps/zoomrath.png; do
  [[ -s "$prefix/$f" ]] || fail "missing after install: $f"
done
grep -q "^Exec=zoomrath-launch" "$prefix/share/applications/zoomrath.desktop" ||
  fail "the desktop entry does not start the installed launcher"
[[ $(identify -format '%m' "$prefix/share/icons/hicolor/64x64/apps/zoomrath.png" 2>/dev/null) == PNG ]] ||
  fail "the icon is not a PNG"

# The launcher: a fresh player gets the default bike.ini in the configuration folder.
printf 'key Escape\nkey x\n' >"$home/quit.txt"
HOME="$home" XDG_CONFIG_HOME="$home/config" "$prefix/bin/zoomrath-launch" --headless --script "$home/quit.txt"
cmp -s "$home/config/zoomrath/bike.ini" "$prefix/share/zoomrath/bike.ini" ||
  fail "the launcher did not put the default settings in place"

# The first start is atomic: a copy that fails part-way (here the file size limit, as a full disk
# would) leaves nothing, not an empty file that would stop every later start; an empty file left
# by an earlier version is replaced; two first starts at once both start.
launch() {
  HOME="$home" XDG_CONFIG_HOME="$home/$1" "$prefix/bin/zoomrath-launch" --headless --script "$home/quit.txt"
}
if (ulimit -f 0 && launch full) 2>/dev/null; then
  fail "the launcher started although the default could not be copied"
fi
[[ -z $(ls -A "$home/full/zoomrath") ]] ||
  fail "a failed first copy left files behind: $(ls -A "$home/full/zoomrath")"
mkdir -p "$home/empty/zoomrath"
: >"$home/empty/zoomrath/bike.ini"
launch empty
cmp -s "$home/empty/zoomrath/bike.ini" "$prefix/share/zoomrath/bike.ini" ||
  fail "the launcher kept an empty bike.ini"
for run in $(seq 40); do
  launch "twice-$run" & first=$!
  launch "twice-$run" & second=$!
  if ! wait "$first" || ! wait "$second"; then
    fail "one of two first starts at once failed (run $run)"
  fi
  [[ $(ls -A "$home/twice-$run/zoomrath") == bike.ini ]] ||
    fail "two first starts left $(ls -A "$home/twice-$run/zoomrath")"
done
# The launcher names the player's pictures folder for Print Screen; the program itself answers
# --version from anywhere.
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_PICTURES_DIR="$home/My Pictures" \
  sh -x "$prefix/bin/zoomrath-launch" --version >"$home/version.txt" 2>"$home/launch.txt"
failure_log="$home/launch.txt"
grep -qF -- "--pictures $home/My Pictures/zoomrath --version" "$home/launch.txt" ||
  fail "the launcher does not pass the pictures folder"
failure_log=""
grep -q '^zoomrath (Zoomrath Quarn II) [0-9]' "$home/version.txt" ||
  fail "the installed program gives no version"

# The pictures folder is never the home itself: xdg-user-dir answers $HOME in an account without
# user-dirs.dirs (a fresh account, ssh, a bare window manager), and then ~/Pictures is meant.
# Stand-ins on the path play xdg-user-dir's answers and the user database (getent).
stubs="$work/stubs"
mkdir "$stubs"
stub() { printf '#!/bin/sh
%s
' "$2" >"$stubs/$1" && chmod +x "$stubs/$1"; }
# The folder the launcher passes with --pictures, run with the environment given.
pictures_passed() {
  env "$@" PATH="$stubs:$PATH" sh -x "$prefix/bin/zoomrath-launch" --version 2>"$work/trace.txt"     >/dev/null || { cat "$work/trace.txt"; fail "the launcher failed with $*"; }
  sed -n 's/^+ exec .* --pictures \(.*\) --version$/\1/p' "$work/trace.txt"
}
# shellcheck disable=SC2016  # the stand-in's own shell expands $HOME
for answer in 'echo "$HOME"|~/Pictures' 'echo "$HOME/"|~/Pictures' 'echo "$HOME/Bilder"|~/Bilder'   'exit 1|~/Pictures'; do
  stub xdg-user-dir "${answer%|*}"
  want=${answer#*|}
  got=$(pictures_passed HOME="$home" XDG_CONFIG_HOME="$home/config")
  [[ $got == "$home/${want#\~/}/zoomrath" ]] ||
    fail "with xdg-user-dir doing '${answer%|*}' the pictures go to $got, not ${want}/zoomrath"
done
stub xdg-user-dir 'exit 1'
got=$(pictures_passed HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_PICTURES_DIR="$home")
[[ $got == "$home/Pictures/zoomrath" ]] || fail "with XDG_PICTURES_DIR=\$HOME the pictures go to $got"

# Without HOME the home is the user database's (getent passwd), never the root folder; where the
# database gives none the launcher says so and ends with status 1, having made nothing.
# shellcheck disable=SC2016  # the stand-in's own shell expands $HOME
stub xdg-user-dir 'echo "$HOME"'
database_home="$work/database-home"
mkdir "$database_home"
stub getent "[ \"\$1 \$2\" = \"passwd \$(id -u)\" ] && echo \"player:x:\$(id -u):\$(id -g)::$database_home:/bin/sh\""
got=$(pictures_passed -u HOME -u XDG_CONFIG_HOME)
[[ $got == "$database_home/Pictures/zoomrath" ]] || fail "without HOME the pictures go to $got"
cmp -s "$database_home/.config/zoomrath/bike.ini" "$prefix/share/zoomrath/bike.ini" ||
  fail "without HOME the settings are not in the user database's home"
stub getent 'exit 2'
root_config_before=""
if [[ -e /.config ]]; then root_config_before=there; fi
status=0
env -u HOME -u XDG_CONFIG_HOME PATH="$stubs:$PATH" "$prefix/bin/zoomrath-launch" --version \
  >/dev/null 2>"$work/said.txt" || status=$?
[[ $status -eq 1 ]] || fail "without HOME or a home in the user database the launcher ended with $status"
grep -q '^zoomrath-launch: HOME is not set' "$work/said.txt" ||
  fail "without HOME or a home in the user database the launcher said: $(cat "$work/said.txt")"
[[ -n $root_config_before || ! -e /.config ]] || fail "the launcher made /.config"
echo "install test passed"
