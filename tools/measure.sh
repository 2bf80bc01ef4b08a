#!/usr/bin/env bash
# Prints every speed and memory figure of the program, the window's measured under a virtual X
# server (Mesa's software GL there, as on a machine without a graphics card):
#   - the frame benchmark's ratio to its floor (median of 9 repetitions, three runs);
#   - CPU of a game in the window at the default size, at --scale 4, in a window of 1920 x 1080
#     and with --fullscreen on a screen of that size, in % of one core over 10 s, with the game thread's own share and the number of
#     pictures presented per second; the default size also with each renderer forced (SDL's
#     software renderer, which needs no GL library, and the GL renderer);
#   - CPU of the idle main menu over 10 s;
#   - the refresh rate and the 99th-percentile refresh interval of a game over 10 s (aim: 70.086
#     Hz within 0.1 %, 99th percentile within 1 ms of 14.27 ms);
#   - the time from start to the first menu picture shown, median of 5;
#   - peak resident memory of the window as it chose its renderer, with the GL renderer, without
#     the GL library (SDL's software renderer), and headless;
#   - where the Debian packages chocolate-doom and freedoom are installed, Chocolate Doom playing
#     its demo in the same X server at 800 x 600 and 1920 x 1080, CPU and memory, and the ratio.
#   tools/measure.sh [BUILD_DIR]     (default build-test; build it first with tools/test.sh)
# MEASURE_CPUS=12-14 pins every measured run to those processors (taskset), for a shared
# machine; the figures there are worth taking as ranges over several runs.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build-test}" && pwd)
binary="$build/zoomrath"
bench="$build/bench/zoomrath_bench"
[[ -x $binary ]] || { echo "no $binary: build first"; exit 1; }
pin=()
[[ -n ${MEASURE_CPUS:-} ]] && pin=(taskset -c "$MEASURE_CPUS")
work=$(mktemp -d)
cp "$top/data/bike.ini" "$work/"
cd "$work"
hz=$(getconf CLK_TCK)
xvfb=""
trap '[[ -n $xvfb ]] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# A virtual X server of the given screen size, on a display number of its own.
start_x() {
  [[ -n $xvfb ]] && { kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; }
  export DISPLAY=:$((200 + RANDOM % 300))
  Xvfb "$DISPLAY" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  echo "Xvfb did not start"; exit 1
}

cpu_ticks() { awk '{ print $14 + $15 }' "$1" 2>/dev/null || echo 0; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# The thread of process $1 named $2, as a /proc stat file; empty when there is none.
thread_stat() {
  local task
  for task in /proc/"$1"/task/*; do
    if [[ $(cat "$task/comm" 2>/dev/null) == "$2" ]]; then
      echo "$task/stat"
      return
    fi
  done
  return 0
}
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }

# Runs "$@" in the background, lets it settle for 2 s and measures the next 10 s. Sets cpu
# (% of a core), thread_cpu (% of the thread named "game", or n/a), presents (per second, or
# n/a), peak (kB); ends the program unless keep_running is set.
measure_run() {
  rm -f presents.txt
  ZOOMRATH_PRESENT_LOG=presents.txt "${pin[@]}" "$@" &
  local pid=$! before after tb ta pb pa stat window
  if [[ -n ${resize_to:-} ]]; then
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "${resize_name:?}" | head -n 1)
    xdotool windowmove "$window" 0 0 windowsize "$window" "${resize_to%x*}" "${resize_to#*x}"
  fi
  sleep 2
  kill -0 $pid 2>/dev/null || { echo "$1 ended before it was measured"; exit 1; }
  stat=$(thread_stat $pid game)
  before=$(cpu_ticks /proc/$pid/stat)
  tb=$([[ -n $stat ]] && cpu_ticks "$stat" || echo 0)
  pb=$([[ -f presents.txt ]] && wc -l <presents.txt || echo 0)
  sleep 10
  after=$(cpu_ticks /proc/$pid/stat)
  ta=$([[ -n $stat ]] && cpu_ticks "$stat" || echo 0)
  pa=$([[ -f presents.txt ]] && wc -l <presents.txt || echo 0)
  peak=$(peak_kb $pid)
  cpu=$(percent $((after - before)) 10)
  thread_cpu=$([[ -n $stat ]] && percent $((ta - tb)) 10 || echo n/a)
  presents=$([[ -f presents.txt ]] && awk -v n=$((pa - pb)) 'BEGIN { printf "%.1f", n / 10 }' || echo n/a)
  if [[ -z ${keep_running:-} ]]; then
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null || true
  else
    wait $pid 2>/dev/null || true
  fi
}

# 1. The frame benchmark.
if [[ -x $bench ]]; then
  for _ in 1 2 3; do
    "${pin[@]}" "$bench" --benchmark_repetitions=9 2>/dev/null | tail -n 1 |
      sed -n 's/.*ratio \([0-9.]*\).*/\1/p'
  done | sort -n | tr '\n' ' ' | awk '{ printf "frame: ratio to the floor %s (three runs, medians of 9; aim: at most 6)\n", $0 }'
else
  echo "frame: no $bench (configure with -DZOOMRATH_BENCH=ON)"
fi

# A game replayed from a script so that it needs no keyboard. The slowest objects keep an idle
# rider alive past the 1,000 frames the script plays (about 14 s).
# The default file with speed level 5 in its eighth line.
awk 'NR == 8 { printf "5\r\n"; next } { print }' "$top/data/bike.ini" >bike.ini
printf 'key Down\nkey Down\nkey Enter\nwait 1000\nkey Escape\nwait 20\nkey x\nwait 5\nkey Escape\nkey x\n' >game.txt

# 2. Games in the window at three sizes, and on SDL's software renderer.
start_x 1280x1024x24
game_line() {
  printf '%-34s %6s %% of a core, game thread %5s %%, %5s pictures/s, peak %6s kB\n' \
    "$1:" "$cpu" "$thread_cpu" "$presents" "$peak"
}
measure_run "$binary" --script game.txt
game_line "game, default size (960 x 720)"
game_small_cpu=$cpu
game_small_peak=$peak
measure_run "$binary" --script game.txt --scale 4
game_line "game, --scale 4 (1280 x 960)"
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure_run "$binary" --script game.txt
game_line "game, default size, SDL software"
software_peak=$peak
SDL_RENDER_DRIVER=opengl measure_run "$binary" --script game.txt
game_line "game, default size, GL renderer"
gl_peak=$peak
# 1920 x 1080: the window made that size from outside (the virtual X server has no window
# manager to make a full screen of it), and then --fullscreen itself.
start_x 1920x1080x24
resize_to=1920x1080 resize_name="Zoomrath Quarn II" measure_run "$binary" --script game.txt
game_line "game, window of 1920 x 1080"
game_large_cpu=$cpu
game_large_peak=$peak
measure_run "$binary" --script game.txt --fullscreen
game_line "game, --fullscreen on 1920 x 1080"

# 3. The idle main menu, and the refresh of a game.
start_x 1280x1024x24
measure_run "$binary"
echo "idle main menu: $cpu % of one core over 10 s"
rm -f ticks.txt
ZOOMRATH_TICK_LOG=ticks.txt keep_running=1 measure_run "$binary" --script game.txt
window_peak=$peak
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

# 4. Start to the first menu picture.
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  ZOOMRATH_FIRST_PICTURE_LOG=first.txt "${pin[@]}" "$binary" &
  game=$!
  for _ in $(seq 100); do [[ -s first.txt ]] && break; sleep 0.02; done
  kill $game; wait $game 2>/dev/null || true
  echo $((($(cat first.txt) - start) / 1000000))
  rm -f first.txt
done | sort -n | tr '\n' ' ' | awk '{ printf "start to first menu picture: %d ms (median of 5: %s)\n", $3, $0 }'

# 5. Peak memory.
/usr/bin/time -f '%M' -o headless-rss.txt "$binary" --headless --script game.txt
echo "peak resident memory: window $window_peak kB (as it chose its renderer); with the GL" \
  "library (GL renderer) $gl_peak kB, without it (SDL software) $software_peak kB; headless" \
  "$(cat headless-rss.txt) kB"

# 6. Chocolate Doom's demo in the same X server, for comparison.
doom=/usr/games/chocolate-doom
wad=/usr/share/games/doom/freedoom1.wad
if [[ -x $doom && -f $wad ]]; then
  doom_run() {
    measure_run "$doom" -iwad "$wad" -playdemo demo1 "$@" -nosound -nomusic \
      -config "$work/doom.cfg" -extraconfig "$work/doom-extra.cfg" >/dev/null 2>&1
    printf '%-34s %6s %% of a core, peak %6s kB\n' "Chocolate Doom demo, ${3/x/ x }:" "$cpu" "$peak"
  }
  start_x 1280x1024x24
  doom_run -window -geometry 800x600
  doom_small_cpu=$cpu
  doom_small_peak=$peak
  start_x 1920x1080x24
  doom_run -window -geometry 1920x1080
  awk -v gc="$game_small_cpu" -v dc="$doom_small_cpu" -v gp="$game_small_peak" \
    -v dp="$doom_small_peak" -v gC="$game_large_cpu" -v dC="$cpu" -v gP="$game_large_peak" \
    -v dP="$peak" 'BEGIN {
    printf "this game : Chocolate Doom, default size : 800 x 600: CPU %.2f, memory %.2f\n", gc / dc, gp / dp
    printf "this game : Chocolate Doom, both 1920 x 1080: CPU %.2f, memory %.2f\n", gC / dC, gP / dP }'
else
  echo "Chocolate Doom: not installed (Debian packages chocolate-doom and freedoom)"
fi
