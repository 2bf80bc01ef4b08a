#!/usr/bin/env bash
# The web build's checks, offline but for npm's registry:
#   1. the Node build against the native build: random scripts (menus, settings, long games) and
#      fixed cases give equal traces, exit statuses, output, settings files and snap pixels;
#      its saves flush the new file before the rename and the folder after (strace); the
#      recordings of tests/replays play to their stored traces; the game's conversions to
#      integers equal the C library's on WebAssembly's long double;
#   2. ESLint over the JavaScript, and the page in Debian's chromium through playwright-core
#      (pinned in tests/web's lockfile, no browser downloaded), served on 127.0.0.1 by
#      tools/page_server.py;
#   3. every wait of the page played on the checked program (Asyncify's assertions), so that a
#      suspending function left off web/web.cmake's list fails here.
#   tools/web-test.sh [NATIVE_BINARY]             (default build-test/zoomrath, built if missing)
#   tools/web-test.sh --measure [NATIVE_BINARY]   the Node build's speed beside the native one,
#                                                 the page's figures and its replay's seek over
#                                                 three runs, beside the native window's tick
#                                                 spacing (needs Xvfb);
#                                                 MEASURE_CPUS=12-14 pins the speed runs
set -euo pipefail
check_name="web test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
measure=false
if [[ ${1:-} == --measure ]]; then
  measure=true
  shift
fi
native=${1:-$top/build-test/zoomrath}
jobs=${ZOOMRATH_JOBS:-$(nproc)}

"$top/tools/install-deps.sh" web-test
if [[ ! -x $native ]]; then
  cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build-test" -j"$jobs" --target zoomrath
fi
native=$(realpath "$native")
"$top/tools/web.sh" --build-only >/dev/null
build="$top/build-web"

use_browser_modules "$build"

if $measure; then
  make_work_folder
  pin=()
  [[ -n ${MEASURE_CPUS:-} ]] && pin=(taskset -c "$MEASURE_CPUS")
  # The Node build's speed beside the native build's on one headless script of 300,860 frames:
  # 307 games of 980 frames with the slowest objects, a jump every 20 frames; three runs each,
  # taken in turn, their traces compared.
  mkdir "$work/speed"
  (
    cd "$work/speed"
    printf '32\r\n200\r\n43\r\n45\r\n205\r\n203\r\n80\r\n5\r\n1\r\n' >bike.ini
    {
      echo 'seed 43200'
      for _ in $(seq 307); do
        printf 'key Down\nkey Down\nkey Enter\n'
        for _ in $(seq 48); do printf 'wait 20\nkey Up\n'; done
        printf 'wait 20\nkey Escape\nwait 20\nkey x\nwait 5\n'
      done
      printf 'key Escape\nkey x\n'
    } >long.txt
    seconds() {
      local start end
      start=$(date +%s%N)
      "${pin[@]}" "$@" >/dev/null
      end=$(date +%s%N)
      awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }'
    }
    for run in 1 2 3; do
      native_s=$(seconds "$native" --headless --script long.txt --trace native.csv)
      node_s=$(seconds node --no-experimental-fetch "$build/zoomrath-node.js" --headless \
        --script long.txt --trace node.csv)
      cmp -s native.csv node.csv || fail "the Node build's trace differs from the native one"
      awk -v run="$run" -v a="$native_s" -v b="$node_s" -v frames="$(($(wc -l <native.csv) - 1))" \
        'BEGIN { printf "speed run %d: %d frames, native %.2f s, Node %.2f s: %.3f of native speed\n",
                 run, frames, a, b, a / b }'
    done
  )
  (cd "$work" && node "$top/tests/web/measure.js" "$build/page" "$native" 3)
  node "$top/tests/web/measure_seek.js" "$build/page" 3
  if command -v Xvfb >/dev/null; then
    # The window's tick spacing over the same 1,000 frames of a game with the slowest objects.
    start_virtual_display
    cd "$work"
    printf '32\r\n200\r\n43\r\n45\r\n205\r\n203\r\n80\r\n5\r\n1\r\n' >bike.ini
    printf 'key Down\nkey Down\nkey Enter\nwait 1100\nkey Escape\nwait 20\nkey x\nwait 5\nkey Escape\nkey x\n' >game.txt
    for run in 1 2 3; do
      ZOOMRATH_TICK_LOG=ticks.txt "$native" --script game.txt >/dev/null
      sed -n '51,1051p' ticks.txt | awk -v run="$run" '
        NR > 1 { d = ($1 - prev) / 1000; sum += d; squares += d * d; n++ } { prev = $1 }
        END { mean = sum / n; printf "native window run %d: tick spacing s.d. %.3f ms (mean %.3f ms)\n",
              run, sqrt(squares / n - mean * mean), mean }'
    done
  fi
  exit 0
fi

echo "== the game's conversions to integers against the C library's, on the Node build"
node --no-experimental-fetch "$build/rounding-check-node.js"
echo "== the Node build against the native build"
python3 "$top/tests/web/node_equivalence.py" "$native" "$build/zoomrath-node.js" 30
echo "== the Node build's saves flushed as the native build's"
"$top/tools/flush-test.sh" node --no-experimental-fetch "$build/zoomrath-node.js"
echo "== the replay corpus on the Node build"
"$top/tools/replay-test.sh" node --no-experimental-fetch "$build/zoomrath-node.js"
echo "== the JavaScript linted"
"$top/tools/lint.sh" --js
echo "== the page in chromium"
node "$top/tests/web/browser_test.js" "$build/page" "$native"
echo "== every wait of the page, on the checked program"
# Emscripten finds acorn in Debian's folder.
NODE_PATH=/usr/share/nodejs cmake --build "$build" -j"$jobs" --target zoomrath_page_checked >/dev/null
node "$top/tests/web/suspend_test.js" "$build/page" "$build/checked" "$native"
