#!/usr/bin/env bash
# The web build's checks, offline but for npm's registry:
#   1. the Node build against the native build: random scripts (menus, settings, long games) and
#      fixed cases give equal traces, exit statuses, output, settings files and snap pixels;
#      the recordings of tests/replays play to their stored traces;
#   2. the page in Debian's chromium through playwright-core (pinned in tests/web's lockfile, no
#      browser downloaded), served on 127.0.0.1 by Python's http.server.
#   tools/web-test.sh [NATIVE_BINARY]             (default build-test/zoomrath, built if missing)
#   tools/web-test.sh --measure [NATIVE_BINARY]   the page's figures over three runs, beside the
#                                                 native window's tick spacing (needs Xvfb)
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

# playwright-core from the lockfile, outside the source tree; it downloads no browser.
modules="$build/browser-test"
mkdir -p "$modules"
if ! cmp -s "$top/tests/web/package-lock.json" "$modules/installed-lock.json"; then
  cp "$top/tests/web/package.json" "$top/tests/web/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$modules/package-lock.json" "$modules/installed-lock.json"
fi
export NODE_PATH="$modules/node_modules"

if $measure; then
  make_work_folder
  (cd "$work" && node "$top/tests/web/measure.js" "$build/page" 3)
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

echo "== the Node build against the native build"
python3 "$top/tests/web/node_equivalence.py" "$native" "$build/zoomrath-node.js" 30
echo "== the replay corpus on the Node build"
"$top/tools/replay-test.sh" node --no-experimental-fetch "$build/zoomrath-node.js"
echo "== the JavaScript linted"
"$top/tools/lint.sh" --js
echo "== the page in chromium"
node "$top/tests/web/browser_test.js" "$build/page" "$native"
