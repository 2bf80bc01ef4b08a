#!/usr/bin/env bash
# Prints the speed figures of the window back end, measured under a virtual X server, and the
# peak memory of the window and headless runs:
#   - CPU used by an idle main menu over 10 s (aim: under 2 % of one core);
#   - the refresh rate and the 99th-percentile refresh interval of a game over 10 s (aim: 70.086 Hz
#     within 0.1 %, 99th percentile within 2 ms of 14.27 ms);
#   - the time from start to the first menu picture shown (aim: under 150 ms), median of 5;
#   - peak resident memory, window and headless.
#   tools/measure.sh [BUILD_DIR]     (default build-test; build it first with tools/test.sh)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build-test}
binary="$build/zoomrath"
[[ -x $binary ]] || { echo "no $binary: build first"; exit 1; }
work=$(mktemp -d)
cp "$top/data/bike.ini" "$work/"
cd "$work"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# 1. The idle main menu.
"$binary" &
game=$!
sleep 2
before=$(cpu_ticks $game)
sleep 10
after=$(cpu_ticks $game)
kill $game; wait $game 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "idle main menu: %.2f %% of one core over 10 s\n", 100 * t / hz / 10 }'

# 2. A game in the window, replayed from a script so that it needs no keyboard. The slowest
# objects keep an idle rider alive past the 1,000 frames the script plays.
# The default file with speed level 5 in its eighth line.
awk 'NR == 8 { printf "5\r\n"; next } { print }' "$top/data/bike.ini" >bike.ini
printf 'key Down\nkey Down\nkey Enter\nwait 1000\nkey Escape\nwait 20\nkey x\nwait 5\nkey Escape\nkey x\n' >game.txt
ZOOMRATH_TICK_LOG=ticks.txt /usr/bin/time -f '%M' -o window-rss.txt "$binary" --script game.txt --trace game.csv
[[ $(wc -l <game.csv) -gt 801 ]] || { echo "the measured game ended before 800 frames"; exit 1; }
# The frames of the game: skip the first 100 ticks, take the 701 that follow (10 s).
sed -n '101,801p' ticks.txt >game-ticks.txt
awk 'NR > 1 { print $1 - prev } { prev = $1 }' game-ticks.txt | sort -n >intervals.txt
count=$(wc -l <intervals.txt)
p99=$(sed -n "$(((count * 99 + 99) / 100))p" intervals.txt)
first=$(head -n 1 game-ticks.txt)
last=$(tail -n 1 game-ticks.txt)
awk -v n="$count" -v span=$((last - first)) -v p99="$p99" 'BEGIN {
  rate = n / (span / 1e6)
  printf "game refresh rate: %.3f Hz (%.3f %% off 70.086) over %.2f s; 99th percentile interval %.3f ms\n",
    rate, 100 * (rate - 70.086) / 70.086, span / 1e6, p99 / 1000 }'

# 3. Start to the first menu picture.
for i in 1 2 3 4 5; do
  start=$(date +%s%N)
  ZOOMRATH_FIRST_PICTURE_LOG=first.txt "$binary" &
  game=$!
  for _ in $(seq 100); do [[ -s first.txt ]] && break; sleep 0.02; done
  kill $game; wait $game 2>/dev/null || true
  echo $((($(cat first.txt) - start) / 1000000))
  rm -f first.txt
done | sort -n | sed -n 3p | awk '{ printf "start to first menu picture: %d ms (median of 5)\n", $1 }'

# 4. Peak memory.
/usr/bin/time -f '%M' -o headless-rss.txt "$binary" --headless --script game.txt
echo "peak resident memory: window $(cat window-rss.txt) kB, headless $(cat headless-rss.txt) kB"
