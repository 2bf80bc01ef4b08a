#!/usr/bin/env bash
# Builds the game and starts it in a window. It plays in run/, which keeps the player's
# bike.ini between runs (the first run copies the default one there). Options go to the game,
# e.g. tools/play.sh --scale 3
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/tools/install-deps.sh" play
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DZOOMRATH_TESTS=OFF >/dev/null
cmake --build "$top/build" -j"${ZOOMRATH_JOBS:-$(nproc)}" --target zoomrath
mkdir -p "$top/run"
[[ -e "$top/run/bike.ini" ]] || cp "$top/data/bike.ini" "$top/run/bike.ini"
cd "$top/run"
exec "$top/build/zoomrath" "$@"
