#!/usr/bin/env bash
# Checks the Windows zip as a player gets it: unpacked into a fresh folder and a fresh wine
# prefix, it holds zoomrath.exe, bike.ini and README.txt only; the program needs no DLL beside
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

unzip -q "$zip" -d "$work/unpacked"
game=$(dirname "$(find "$work/unpacked" -name zoomrath.exe)")
[[ -n $game ]] || fail "no zoomrath.exe in the zip"
contents=$(cd "$game" && find . -type f | sort | tr '\n' ' ')
[[ $contents == "./README.txt ./bike.ini ./zoomrath.exe " ]] || fail "the zip holds: $contents"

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

ZOOMRATH_PICTURE_LAYOUT=$(dirname "$reference")/tests/picture_layout "$top/tools/window-test.sh" \
  "$game/zoomrath.exe" wine || fail "the window under wine"
echo "windows zip test passed"
