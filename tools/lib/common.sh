# shellcheck shell=bash
# What the test tools share, sourced by each of them after `set -euo pipefail`:
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# It sets `top` (the source tree) and gives one way to fail, one exit trap that undoes what a
# tool started, the virtual X display, programs in the background, and the comparison of traces
# (by frame and column) that every check of one build against another ends in.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The name failures are reported under ("window test failed: ..."); a tool sets its own.
check_name=${check_name:-$(basename "$0" .sh)}
# A file whose content is shown under a failure (the output of the program under test).
failure_log=""

fail() {
  echo "$check_name failed: $*"
  if [[ -n $failure_log && -s $failure_log ]]; then
    echo "--- program output:"
    cat "$failure_log"
  fi
  exit 1
}

# Commands run at exit, the last added first, whatever way the tool ends.
exit_actions=()
at_exit() { exit_actions+=("$1"); }
run_exit_actions() {
  local i
  for ((i = ${#exit_actions[@]} - 1; i >= 0; i--)); do eval "${exit_actions[i]}" || true; done
}
trap run_exit_actions EXIT

# Sets `work` to a fresh folder, removed at exit.
work=""
make_work_folder() {
  work=$(mktemp -d)
  at_exit "rm -rf '$work'"
}

# Each program named is installed, or the tool stops: failing ($1 = fail) or passing as skipped
# ($1 = skip) when a check cannot run on this machine at all.
need_programs() {
  local how=$1 program
  shift
  for program in "$@"; do
    command -v "$program" >/dev/null && continue
    [[ $how == skip ]] && { echo "$check_name skipped: $program is not installed"; exit 0; }
    fail "$program is needed"
  done
}

# Exports DISPLAY: ZOOMRATH_TEST_DISPLAY when the caller gives one (wine's desktop belongs to
# the display its server first saw, so a Windows build is tested on that one), otherwise a
# virtual X server of the tool's own on a free display, ended at exit.
start_virtual_display() {
  if [[ -n ${ZOOMRATH_TEST_DISPLAY:-} ]]; then
    DISPLAY=$ZOOMRATH_TEST_DISPLAY
  else
    local pid
    read -r pid DISPLAY < <("$top/tools/virtual-display.sh") || fail "no virtual X server"
    at_exit "kill $pid 2>/dev/null"
  fi
  export DISPLAY
}

# A program in the background, its output in $failure_log (or nowhere): start_background FOLDER
# COMMAND... sets background_pid; the program is killed at exit should it still run.
background_pid=""
start_background() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >"${failure_log:-/dev/null}" 2>&1 &
  background_pid=$!
  at_exit "kill $background_pid 2>/dev/null"
}

# True while the background program runs.
background_running() { [[ -n $background_pid ]] && kill -0 "$background_pid" 2>/dev/null; }

# The bound, in seconds, on every wait for a window, a picture, a file or a process: a wait ends
# on its event, and the bound only keeps a run whose event never comes from hanging, so it is
# generous enough for a loaded 2-core machine and a sanitizer build under wine alike
# (ZOOMRATH_WAIT_LIMIT sets another).
# shellcheck disable=SC2034  # read by the tools that source this file
wait_limit=${ZOOMRATH_WAIT_LIMIT:-180}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds, looking again every tenth of a
# second, for at most SECONDS; false when it never did.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

background_ended() { ! background_running; }

# Waits up to $1 seconds for the background program to end by itself; false when it has not.
background_ends_within() { wait_until "$1" background_ended; }

# Once the background program has ended: its exit status must be $1 ($2 names the run).
background_ended_with() {
  local status=0
  wait "$background_pid" || status=$?
  background_pid=""
  [[ $status -eq $1 ]] || fail "$2 ended with status $status, not $1"
}

# Compares trace GOT with trace WANT (file names; "-" for standard input) column by column, by
# the header's names so that a column added later is not a difference; prints the first
# difference ("the trace differs at game G frame F, column C: WANT, now GOT", or where one trace
# ends before the other) and is false, or is true and prints nothing.
trace_difference() {
  awk -F, '
    FNR == 1 { file++ }
    file == 1 && FNR == 1 { for (i = 1; i <= NF; i++) wantColumn[i] = $i; columns = NF; next }
    file == 1 { want[FNR] = $0; wantLines = FNR; next }
    FNR == 1 { for (i = 1; i <= NF; i++) gotIndex[$i] = i; next }
    { got[FNR] = $0; gotLines = FNR }
    END {
      if (file < 2) { print "the trace is empty"; exit 1 }
      for (i = 1; i <= columns; i++) {
        if (!(wantColumn[i] in gotIndex)) { print "the trace has no column " wantColumn[i]; exit 1 }
      }
      for (line = 2; line <= wantLines || line <= gotLines; line++) {
        if (line > gotLines) {
          split(want[line], w, ",")
          print "the trace ends before game " w[1] " frame " w[2]
          exit 1
        }
        split(got[line], g, ",")
        if (line > wantLines) { print "the trace goes on to game " g[1] " frame " g[2]; exit 1 }
        split(want[line], w, ",")
        for (i = 1; i <= columns; i++) {
          if (w[i] != g[gotIndex[wantColumn[i]]]) {
            printf "the trace differs at game %s frame %s, column %s: %s, now %s\n", w[1], w[2],
                   wantColumn[i], w[i], g[gotIndex[wantColumn[i]]]
            exit 1
          }
        }
      }
    }' "$1" "$2"
}

# same_traces COUNT REFERENCE PLAY: for the random scripts 1 to COUNT (tools/random_script.py),
# the trace of the function PLAY (called as PLAY SCRIPT TRACE with absolute paths; it plays SCRIPT
# headless with the build under test, starting from the default settings, and writes its trace
# to TRACE) must equal, byte for byte, the trace of the REFERENCE binary, run in a fresh folder
# with the default settings.
same_traces() {
  local count=$1 reference=$2 play=$3 folder n difference
  folder=$(mktemp -d)
  at_exit "rm -rf '$folder'"
  for n in $(seq "$count"); do
    rm -rf "${folder:?}"/*
    mkdir "$folder/reference"
    python3 "$top/tools/random_script.py" "$n" >"$folder/script.txt"
    cp "$top/data/bike.ini" "$folder/reference/"
    (cd "$folder/reference" && "$reference" --headless --script "$folder/script.txt" \
      --trace trace.csv) >/dev/null || fail "the reference build failed on script $n"
    "$play" "$folder/script.txt" "$folder/trace.csv" || fail "the build under test failed on script $n"
    if ! cmp -s "$folder/reference/trace.csv" "$folder/trace.csv"; then
      difference=$(trace_difference "$folder/reference/trace.csv" "$folder/trace.csv") &&
        difference="the trace's header differs"
      fail "script $n, against the reference build: $difference"
    fi
    echo "script $n: $(($(wc -l <"$folder/reference/trace.csv") - 1)) frames, traces equal"
  done
}

# Exports NODE_PATH to playwright-core and the browser checks' other packages, installed from
# tests/web's lockfile into BUILD/browser-test (once per lockfile); it downloads no browser.
use_browser_modules() {
  local modules=$1/browser-test
  mkdir -p "$modules"
  if ! cmp -s "$top/tests/web/package-lock.json" "$modules/installed-lock.json"; then
    cp "$top/tests/web/package.json" "$top/tests/web/package-lock.json" "$modules/"
    (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$modules/package-lock.json" "$modules/installed-lock.json"
  fi
  export NODE_PATH="$modules/node_modules"
}
