#!/usr/bin/env bash
# Prints every speed and memory figure of the program, the window's measured under a virtual X
# server (Mesa's software GL there, as on a machine without a graphics card):
#   - the frame benchmark: the whole frame and its floor, measured in turn within each of 9
#     repetitions, and their ratio (three runs);
#   - a game in the window, over 10 s: CPU in % of one core of the program and of the X server
#     (its CPU during the run less its idle CPU just before), the game thread's own share, the
#     pictures presented per second, the CPU of both per picture, and the window's real size as
#     the X server has it: at the default size on a 1920 x 1200 screen (1280 x 960), with each
#     renderer forced (SDL's software renderer, which needs no GL library, and the GL renderer),
#     in a window of 1920 x 1080 and of 1440 x 1080 and with --fullscreen on a screen of
#     1920 x 1080;
#   - CPU of the idle main menu over 10 s;
#   - the refresh rate and the 99th-percentile refresh interval of a game over 10 s (aim: 70.086
#     Hz within 0.1 %, 99th percentile within 1 ms of 14.27 ms);
#   - the time from start to the first menu picture shown, median of 5;
#   - peak resident memory of the window as it chose its renderer, with the GL renderer, without
#     the GL library (SDL's software renderer), and headless;
#   - where the Debian packages chocolate-doom and freedoom are installed, Chocolate Doom playing
#     its demo in the same X server in windows of the same real sizes as the game's (1280 x 960
#     and 1440 x 1080), on SDL's software renderer and on the GL renderer each, measured the same
#     way, and the ratios of CPU per picture and of memory at the same size and renderer kind.
#     Chocolate Doom presents 35 pictures a second, its fixed tic rate (a probe on its
#     SDL_RenderPresent counted 175 in 5 s), and keeps no log of them; the game presents 70.
#   tools/measure.sh [BUILD_DIR]     (default build-test; build it first with tools/test.sh)
# MEASURE_CPUS=12-14 pins every measured run to those processors (taskset), for a shared
# machine; the figures there are worth taking as ranges over several runs. The X server runs
# unpinned.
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
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "$1" 2>/dev/null || echo 0; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }

# A virtual X server of the given screen size, on a free display. Sets x_idle, its CPU ticks
# per 10 s while no client draws (measured over 3 s).
start_x() {
  [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }
  xvfb=""
  read -r xvfb DISPLAY < <("$top/tools/virtual-display.sh" "$1") || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY
  local before
  before=$(cpu_ticks /proc/"$xvfb"/stat)
  sleep 3
  x_idle=$(awk -v t=$(($(cpu_ticks /proc/"$xvfb"/stat) - before)) 'BEGIN { printf "%.1f", t * 10 / 3 }')
}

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

# The size of the visible window of process $1 as the X server has it, as W x H; ? if none.
window_size() {
  local window
  window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
  [[ -n $window ]] || { echo "?"; return; }
  xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 }
    END { printf "%s x %s", w, h }'
}

# Runs "$@" in the background, lets it settle for 2 s and measures the next 10 s. Sets cpu
# (% of a core), x_cpu (the X server's % less its idle), thread_cpu (% of the thread named
# "game", or n/a), presents (per second, or the value of $pictures_per_second when the program
# keeps no log), per_picture (ms of CPU of both per picture), size (the window's real size),
# peak (kB); ends the program unless keep_running is set.
measure_run() {
  rm -f presents.txt
  ZOOMRATH_PRESENT_LOG=presents.txt "${pin[@]}" "$@" &
  local pid=$! before after tb ta pb pa xb xa stat window
  if [[ -n ${resize_to:-} ]]; then
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "${resize_name:?}" | head -n 1)
    xdotool windowmove "$window" 0 0 windowsize "$window" "${resize_to%x*}" "${resize_to#*x}"
  fi
  sleep 2
  kill -0 $pid 2>/dev/null || { echo "$1 ended before it was measured"; exit 1; }
  size=$(window_size $pid)
  stat=$(thread_stat $pid game)
  before=$(cpu_ticks /proc/$pid/stat)
  xb=$(cpu_ticks /proc/"$xvfb"/stat)
  tb=$([[ -n $stat ]] && cpu_ticks "$stat" || echo 0)
  pb=$([[ -f presents.txt ]] && wc -l <presents.txt || echo 0)
  sleep 10
  after=$(cpu_ticks /proc/$pid/stat)
  xa=$(cpu_ticks /proc/"$xvfb"/stat)
  ta=$([[ -n $stat ]] && cpu_ticks "$stat" || echo 0)
  pa=$([[ -f presents.txt ]] && wc -l <presents.txt || echo 0)
  peak=$(peak_kb $pid)
  cpu=$(percent $((after - before)) 10)
  x_cpu=$(awk -v t=$((xa - xb)) -v idle="$x_idle" -v hz="$hz" 'BEGIN {
    t -= idle; if (t < 0) t = 0; printf "%.1f", 100 * t / hz / 10 }')
  thread_cpu=$([[ -n $stat ]] && percent $((ta - tb)) 10 || echo n/a)
  if [[ -f presents.txt ]]; then
    presents=$(awk -v n=$((pa - pb)) 'BEGIN { printf "%.1f", n / 10 }')
  else
    presents=${pictures_per_second:-n/a}
  fi
  per_picture=$(awk -v c="$cpu" -v x="$x_cpu" -v p="$presents" 'BEGIN {
    if (p + 0 > 0) printf "%.2f", 10 * (c + x) / p; else printf "n/a" }')
  if [[ -z ${keep_running:-} ]]; then
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null || true
  else
    wait $pid 2>/dev/null || true
  fi
}

# 1. The frame benchmark: each run's last line names both medians and their ratio.
if [[ -x $bench ]]; then
  for run in 1 2 3; do
    echo "frame, run $run: $("${pin[@]}" "$bench" --benchmark_repetitions=9 --benchmark_color=false 2>/dev/null | tail -n 1)"
  done
else
  echo "frame: no $bench (configure with -DZOOMRATH_BENCH=ON)"
fi

# A game replayed from a script so that it needs no keyboard. The slowest objects keep an idle
# rider alive past the 1,000 frames the script plays (about 14 s).
# The default file with speed level 5 in its eighth line.
awk 'NR == 8 { printf "5\r\n"; next } { print }' "$top/data/bike.ini" >bike.ini
printf 'key Down\nkey Down\nkey Enter\nwait 1000\nkey Escape\nwait 20\nkey x\nwait 5\nkey Escape\nkey x\n' >game.txt

# 2. Games in the window: the default size, each renderer forced, and three ways of filling a
# screen of 1920 x 1080.
game_line() {
  printf '%-36s %5s %% + X %4s %% = %5s %% of a core, game thread %5s %%, %5s pictures/s, %5s ms a picture, window %s, peak %6s kB\n' \
    "$1:" "$cpu" "$x_cpu" "$(awk -v a="$cpu" -v b="$x_cpu" 'BEGIN { printf "%.1f", a + b }')" \
    "$thread_cpu" "$presents" "$per_picture" "$size" "$peak"
}
start_x 1920x1200x24
measure_run "$binary" --script game.txt
game_line "game, default size"
game_default_picture=$per_picture
game_default_size=$size
game_default_peak=$peak
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure_run "$binary" --script game.txt
game_line "game, default size, SDL software"
software_peak=$peak
SDL_RENDER_DRIVER=opengl measure_run "$binary" --script game.txt
game_line "game, default size, GL renderer"
game_default_gl_picture=$per_picture
gl_peak=$peak
# The window made that size from outside (the virtual X server has no window manager to make a
# full screen of it), then one of the size Chocolate Doom takes there, then --fullscreen itself.
start_x 1920x1080x24
resize_to=1920x1080 resize_name="Zoomrath Quarn II" measure_run "$binary" --script game.txt
game_line "game, window of 1920 x 1080"
resize_to=1440x1080 resize_name="Zoomrath Quarn II" measure_run "$binary" --script game.txt
game_line "game, window of 1440 x 1080"
game_large_picture=$per_picture
game_large_size=$size
game_large_peak=$peak
SDL_RENDER_DRIVER=opengl resize_to=1440x1080 resize_name="Zoomrath Quarn II" measure_run "$binary" --script game.txt
game_line "game, 1440 x 1080, GL renderer"
game_large_gl_picture=$per_picture
measure_run "$binary" --script game.txt --fullscreen
game_line "game, --fullscreen on 1920 x 1080"

# 3. The idle main menu, and the refresh of a game.
start_x 1920x1200x24
measure_run "$binary"
echo "idle main menu: $cpu % + X $x_cpu % of one core over 10 s"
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

# 6. Chocolate Doom's demo in the same X server, in windows of the game's real sizes, on each
# renderer; the ratios compare CPU per picture, the X server's share included.
doom=/usr/games/chocolate-doom
wad=/usr/share/games/doom/freedoom1.wad
if [[ -x $doom && -f $wad ]]; then
  doom_run() {
    local renderer=$1 geometry=$2
    SDL_RENDER_DRIVER=$renderer pictures_per_second=35 measure_run "$doom" -iwad "$wad" -playdemo demo1 \
      -window -geometry "$geometry" -nosound -nomusic -config "$work/doom.cfg" \
      -extraconfig "$work/doom-extra.cfg" >/dev/null 2>&1
    game_line "Chocolate Doom demo, $renderer"
  }
  compare_line() {
    awk -v what="$1" -v g="$2" -v d="$3" 'BEGIN {
      if (g + 0 > 0 && d + 0 > 0) printf "this game : Chocolate Doom, CPU per picture, %s: %.2f ms : %.2f ms = %.2f\n", what, g, d, g / d }'
  }
  start_x 1920x1200x24
  doom_run software "${game_default_size// /}"
  compare_line "$game_default_size, software" "$game_default_picture" "$per_picture"
  awk -v g="$game_default_peak" -v d="$peak" 'BEGIN { printf "this game : Chocolate Doom, memory at the default size: %.2f\n", g / d }'
  doom_run opengl "${game_default_size// /}"
  compare_line "$game_default_size, GL" "$game_default_gl_picture" "$per_picture"
  start_x 1920x1080x24
  doom_run software "${game_large_size// /}"
  compare_line "$game_large_size, software" "$game_large_picture" "$per_picture"
  awk -v g="$game_large_peak" -v d="$peak" 'BEGIN { printf "this game : Chocolate Doom, memory at 1440 x 1080: %.2f\n", g / d }'
  doom_run opengl "${game_large_size// /}"
  compare_line "$game_large_size, GL" "$game_large_gl_picture" "$per_picture"
else
  echo "Chocolate Doom: not installed (Debian packages chocolate-doom and freedoom)"
fi
