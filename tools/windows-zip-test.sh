#!/usr/bin/env bash
# Checks the Windows zip as a player gets it: unpacked into a fresh folder and a fresh wine
# prefix, it holds zoomrath.exe, bike.ini, README.txt (naming the program's version), the game's
# licence and the licences of SDL2, zlib and the MinGW-w64 runtime; the program needs no DLL beside
# Windows' own and opens no console; headless, it plays random scripts with traces equal to
# those of REFERENCE_BINARY (a native build of the same sources); and its window, under a
# virtual X server, passes the window test (the menu shown, keys, Print Screen, replays).
#   tools/windows-zip-test.sh ZIP REFERENCE_BINARY
set -euo pipefail
check_name="windows zip test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
zip=$(realpath "${1:?usage: windows-zip-test.sh ZIP REFERENCE_BINARY}")
reference=$(realpath "${2:?usage: windows-zip-test.sh ZIP REFERENCE_BINARY}")
scripts=${ZOOMRATH_ZIP_SCRIPTS:-5}

make_work_folder
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# A home of its own: a fresh prefix links the Windows user's folders (Pictures among them) to
# folders of the home, and the game saves Print Screen's pictures there.
mkdir "$work/home"
export HOME="$work/home"

unzip -q "$zip" -d "$work/unpacked"
game=$(dirname "$(find "$work/unpacked" -name zoomrath.exe)")
[[ -n $game ]] || fail "no zoomrath.exe in the zip"
contents=$(cd "$game" && find . -type f | sort | tr '\n' ' ')
[[ $contents == "./LICENSE.txt ./README.txt ./THIRD-PARTY-NOTICES.txt ./bike.ini ./zoomrath.exe " ]] ||
  fail "the zip holds: $contents"
version=$("$reference" --version | head -n 1)
version=${version##* }
head -n 1 "$game/README.txt" | grep -qF "Zoomrath Quarn II $version" ||
  fail "README.txt does not name version $version"
grep -q '^Permission is hereby granted' "$game/LICENSE.txt" || fail "LICENSE.txt holds no MIT licence"
for library in 'SDL2 (Debian package libsdl2)' 'zlib (Debian package libz-mingw-w64-dev)' \
  'MinGW-w64 runtime and winpthreads (Debian package mingw-w64-x86-64-dev)'; do
  grep -qxF "$library" "$game/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt has no $library"
done
for text in 'Sam Lantinga' 'Jean-loup Gailly and Mark Adler' 'winpthreads'; do
  grep -q "$text" "$game/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt lacks '$text'"
done

# Windows' own DLLs only: no MinGW runtime, SDL2 or zlib beside the program.
headers=$(x86_64-w64-mingw32-objdump -p "$game/zoomrath.exe")
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:lower:]' '[:upper:]' | sort | tr '\n' ' ')
for dll in $imports; do
  case $dll in
    ADVAPI32.DLL | GDI32.DLL | IMM32.DLL | KERNEL32.DLL | MSVCRT.DLL | OLE32.DLL | OLEAUT32.DLL | \
    SETUPAPI.DLL | SHELL32.DLL | USER32.DLL | VERSION.DLL | WINMM.DLL | PSAPI.DLL) ;;
    *) fail "zoomrath.exe needs $dll" ;;
  esac
done
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" ||
  fail "zoomrath.exe is not a GUI program (it would open a console window)"

# Wine's desktop belongs to the display its server started on: one virtual X server for all.
start_virtual_display
export ZOOMRATH_TEST_DISPLAY=$DISPLAY
at_exit "wineserver -k 2>/dev/null"
"$top/tools/wine-prefix.sh"

# The unpacked program plays a script from its own folder; a script may save other settings,
# so the zip's bike.ini is put back after each.
cp "$game/bike.ini" "$work/bike.ini.kept"
play_unpacked() {
  rm -f "$game"/*.csv "$game"/*.png
  (cd "$game" && wine zoomrath.exe --headless --script "Z:$1" --trace trace.csv) \
    </dev/null >/dev/null 2>&1 || return 1
  cp "$work/bike.ini.kept" "$game/bike.ini"
  mv "$game/trace.csv" "$2"
}
same_traces "$scripts" "$reference" play_unpacked

# From a command prompt, the GUI program writes into the prompt's console: cmd runs under a
# pseudo-terminal (script), whose transcript holds what reached the console. Wine's console
# moves its cursor with escape sequences between the characters; they, and the white space, are
# taken out before comparing.
printf 'bogus line\n' >"$work/bad-script.txt"
in_console() {
  local transcript
  transcript=$(cd "$game" && script -qec "wine cmd /c zoomrath.exe $*" /dev/null </dev/null 2>&1) || true
  sed -E 's/\x1b\[[0-9;?]*[a-zA-Z]//g' <<<"$transcript" | tr -d ' \r\n'
}
for case in "--version|zoomrath(ZoomrathQuarnII)$version" "--bogus|zoomrath:unknownoption--bogus" \
  "--headless --script Z:$work/bad-script.txt|line1:unknowncommand'bogus'"; do
  shown=$(in_console "${case%%|*}")
  [[ $shown == *"${case#*|}"* ]] || fail "zoomrath.exe ${case%%|*} in a command prompt showed: $shown"
done
echo "in a command prompt: --version, a bad option and a bad script print there"

# The zip's program, outside a build tree, saves Print Screen's pictures in Pictures\zoomrath.
ZOOMRATH_TEST_PICTURES="$WINEPREFIX/drive_c/users/$(id -un)/Pictures/zoomrath" \
  ZOOMRATH_PICTURE_LAYOUT=$(dirname "$reference")/tests/picture_layout \
  "$top/tools/window-test.sh" "$game/zoomrath.exe" wine || fail "the window under wine"
echo "windows zip test passed"
