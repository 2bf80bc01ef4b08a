#!/usr/bin/env bash
# Makes the wine prefix WINEPREFIX if it is not there yet, and starts a wine server for it that
# stays up (until `wineserver -k`) with wine's own services already running, so that every
# program started in it afterwards starts quickly. The services outlive the program that starts
# them and would hold on to its output pipes, keeping a reader such as CTest waiting for the end
# of the output; started here, they hold none.
#   WINEPREFIX=DIR tools/wine-prefix.sh
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [[ ! -e $WINEPREFIX/system.reg ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # wineboot complains that the 32-bit half of wine is missing; only the 64-bit half is used.
  DISPLAY="" wineboot -i >"$WINEPREFIX.log" 2>&1 || true
  wineserver -w  # the registry reaches the prefix when the server ends
  [[ -e $WINEPREFIX/system.reg ]] || { cat "$WINEPREFIX.log" >&2; exit 1; }
fi
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
