#!/usr/bin/env bash
# Starts a virtual X server on a free display and prints its process number and display name
# ("1234 :99") once it accepts connections; the caller ends it with kill.
#   read -r pid display < <(tools/virtual-display.sh [SCREEN])     (SCREEN default 1280x1024x24)
set -euo pipefail
screen=${1:-1280x1024x24}
log=$(mktemp)
number=$(mktemp)
trap 'rm -f "$log" "$number"' EXIT
# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number" 2>"$log" </dev/null >/dev/null &
pid=$!
# A loaded machine may take long to start it: the wait ends when it reports, or after 180 s.
deadline=$((SECONDS + ${ZOOMRATH_WAIT_LIMIT:-180}))
while [[ ! -s $number ]] && ((SECONDS < deadline)); do
  kill -0 "$pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$log")" >&2; exit 1; }
  sleep 0.1
done
[[ -s $number ]] || { kill "$pid"; echo "Xvfb did not report its display" >&2; exit 1; }
echo "$pid :$(head -n 1 "$number")"
