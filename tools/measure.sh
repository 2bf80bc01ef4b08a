#!/usr/bin/env bash
# Prints every speed and memory figure of the program, the window's measured under a virtual X
# server (Mesa's software GL there, as on a machine without a graphics card):
#   - the frame benchmark: the whole frame and its floor, measured in turn within each of 9
#     repetitions, and their ratio (three runs);
#   - a game in the window, over 10 s after 2 s to settle, at each output of the table (640 x 400,
#     the default 1280 x 960 on a 1920 x 1200 screen, and --fullscreen on screens of 1920 x 1080,
#     2560 x 1440 and 3840 x 2160), and at the default size with each way of presenting forced
#     (--present cpu, --present gpu): CPU in % of one core of the program and of the X server
#     (its CPU during the run less its idle CPU just before), the game thread's own share, the
#     pictures presented per second and the 99th percentile of the interval between two of them
#     (from the program's own log of each picture handed to the display), the CPU of both per
#     picture, and the floor of a shown picture at that output measured just before
#     (bench/picture_floor: a W x H x 4 picture filled once and copied once), with the ratios of
#     CPU per picture to the floor and of CPU per second to the floor 70.086 times a second,
#     and the window's real size as the X server has it;
#   - CPU of the idle main menu over 10 s;
#   - the refresh rate and the 99th-percentile interval of the game thread's ticks over 10 s
#     (aim: 70.086 Hz within 0.1 %, 99th percentile within 1 ms of 14.27 ms);
#   - the time from start to the first menu picture shown, median of 5;
#   - peak resident memory of the window at the default size, with each way of presenting, and
#     headless.
#   tools/measure.sh [BUILD_DIR]     (default build-test; build it first with tools/test.sh)
# MEASURE_CPUS=12-14 pins every measured run and the X server it draws on to those processors
# (taskset), for a shared machine: the X server's work is part of each picture, and it then
# competes for the same processors. The figures there are worth taking as ranges over several
# runs.
set -euo pipefail
check_name="measure"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=$(cd "${1:-$top/build-test}" && pwd)
binary="$build/zoomrath"
bench="$build/bench/zoomrath_bench"
floor_program="$build/bench/picture_floor"
[[ -x $binary ]] || fail "no $binary: build first"
[[ -x $floor_program ]] || fail "no $floor_program (configure with -DZOOMRATH_BENCH=ON)"
need_programs fail Xvfb xdotool
pin=()
[[ -n ${MEASURE_CPUS:-} ]] && pin=(taskset -c "$MEASURE_CPUS")
make_work_folder
cp "$top/data/bike.ini" "$work/"
cd "$work"
hz=$(getconf CLK_TCK)
xvfb=""
# shellcheck disable=SC2016  # the X server running at the exit
at_exit '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null'

cpu_ticks() { awk '{ print $14 + $15 }' "$1" 2>/dev/null || echo 0; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }

# A virtual X server of the given screen size, on a free display, pinned with the measured runs.
# Sets x_idle, its CPU ticks per 10 s while no client draws (measured over 3 s).
start_x() {
  [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }
  xvfb=""
  read -r xvfb DISPLAY < <("$top/tools/virtual-display.sh" "$1") || fail "Xvfb did not start"
  export DISPLAY
  [[ -n ${MEASURE_CPUS:-} ]] && taskset -a -pc "$MEASURE_CPUS" "$xvfb" >/dev/null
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
# "game"), presents (per second), present_p99 (ms between two pictures presented), per_picture
# (ms of CPU of both per picture), size (the window's real size), peak (kB); ends the program
# unless keep_running is set.
measure_run() {
  rm -f presents.txt
  ZOOMRATH_PRESENT_LOG=presents.txt "${pin[@]}" "$@" &
  local pid=$! before after tb ta pb pa xb xa stat
  sleep 2
  kill -0 $pid 2>/dev/null || fail "$1 ended before it was measured"
  size=$(window_size $pid)
  stat=$(thread_stat $pid game)
  before=$(cpu_ticks /proc/$pid/stat)
  xb=$(cpu_ticks /proc/"$xvfb"/stat)
  tb=$([[ -n $stat ]] && cpu_ticks "$stat" || echo 0)
  pb=$(wc -l <presents.txt)
  sleep 10
  after=$(cpu_ticks /proc/$pid/stat)
  xa=$(cpu_ticks /proc/"$xvfb"/stat)
  ta=$([[ -n $stat ]] && cpu_ticks "$stat" || echo 0)
  pa=$(wc -l <presents.txt)
  peak=$(peak_kb $pid)
  cpu=$(percent $((after - before)) 10)
  x_cpu=$(awk -v t=$((xa - xb)) -v idle="$x_idle" -v hz="$hz" 'BEGIN {
    t -= idle; if (t < 0) t = 0; printf "%.1f", 100 * t / hz / 10 }')
  thread_cpu=$([[ -n $stat ]] && percent $((ta - tb)) 10 || echo n/a)
  presents=$(awk -v n=$((pa - pb)) 'BEGIN { printf "%.1f", n / 10 }')
  # The intervals between the pictures presented within the measured 10 s, in microseconds.
  present_p99=$(sed -n "$((pb + 1)),${pa}p" presents.txt | awk 'NR > 1 { print $1 - prev } { prev = $1 }' |
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else printf "%.1f", v[int((NR * 99 + 99) / 100)] / 1000 }')
  per_picture=$(awk -v c="$cpu" -v x="$x_cpu" -v p="$presents" 'BEGIN {
    if (p + 0 > 0) printf "%.3f", 10 * (c + x) / p; else printf "n/a" }')
  if [[ -z ${keep_running:-} ]]; then
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null || true
  else
    wait $pid 2>/dev/null || true
  fi
}

# The floor of a shown picture of $1 x $2, in ms, measured where the runs are.
picture_floor() { "${pin[@]}" "$floor_program" "$1" "$2"; }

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

# 2. Games in the window at each output of the table, and both ways of presenting forced at the
# default size. The floor is that of the whole output (the window or the screen), bars included.
game_line() {
  local width=${size%% x*} height=${size##*x } floor
  floor=$(picture_floor "$width" "$height")
  printf '%-34s %5s %% + X %5s %% = %5s %% of a core (game thread %5s %%), %5s pictures/s, presented p99 %5s ms, %6s ms a picture; floor %6s ms: %5s x per picture, %5s x per second; window %s, peak %6s kB\n' \
    "$1:" "$cpu" "$x_cpu" "$(awk -v a="$cpu" -v b="$x_cpu" 'BEGIN { printf "%.1f", a + b }')" \
    "$thread_cpu" "$presents" "$present_p99" "$per_picture" "$floor" \
    "$(awk -v p="$per_picture" -v f="$floor" 'BEGIN { if (p + 0 > 0) printf "%.2f", p / f; else print "n/a" }')" \
    "$(awk -v c="$cpu" -v x="$x_cpu" -v f="$floor" 'BEGIN { printf "%.2f", 10 * (c + x) / (f * 70.086) }')" \
    "$size" "$peak"
}
start_x 1920x1200x24
measure_run "$binary" --script game.txt --scale 2 --no-aspect
game_line "game, 640 x 400"
measure_run "$binary" --script game.txt
game_line "game, default size"
game_default_peak=$peak
# A build from before --present is measured as it chose alone.
cpu_peak=n/a gpu_peak=n/a
if "$binary" --help | grep -q -e --present; then
  measure_run "$binary" --script game.txt --present cpu
  game_line "game, default size, --present cpu"
  cpu_peak=$peak
  measure_run "$binary" --script game.txt --present gpu
  game_line "game, default size, --present gpu"
  gpu_peak=$peak
fi
for screen in 1920x1080 2560x1440 3840x2160; do
  start_x "${screen}x24"
  measure_run "$binary" --script game.txt --fullscreen
  game_line "game, --fullscreen on ${screen/x/ x }"
done

# 3. The idle main menu, and the refresh of a game.
start_x 1920x1200x24
measure_run "$binary"
echo "idle main menu: $cpu % + X $x_cpu % of one core over 10 s"
rm -f ticks.txt
ZOOMRATH_TICK_LOG=ticks.txt keep_running=1 measure_run "$binary" --script game.txt
# The frames of the game: skip the first 100 ticks, take the 701 that follow (10 s).
sed -n '101,801p' ticks.txt >game-ticks.txt
awk 'NR > 1 { print $1 - prev } { prev = $1 }' game-ticks.txt | sort -n >intervals.txt
count=$(wc -l <intervals.txt)
p99=$(sed -n "$(((count * 99 + 99) / 100))p" intervals.txt)
first=$(head -n 1 game-ticks.txt)
last=$(tail -n 1 game-ticks.txt)
awk -v n="$count" -v span=$((last - first)) -v p99="$p99" 'BEGIN {
  rate = n / (span / 1e6)
  printf "game thread tick rate: %.3f Hz (%.3f %% off 70.086) over %.2f s; 99th percentile interval %.3f ms\n",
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
echo "peak resident memory: window at the default size $game_default_peak kB (as it chose how to" \
  "present); --present cpu $cpu_peak kB, --present gpu (with the GL library) $gpu_peak kB; headless" \
  "$(cat headless-rss.txt) kB"
