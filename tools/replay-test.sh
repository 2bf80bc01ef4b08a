#!/usr/bin/env bash
# Plays the recordings of tests/replays, each made by a released version with --record, and
# holds every trace to the one stored beside it: a recording that any version made must play
# the same game in every later version, on every back end. A difference is named by its game,
# frame and column.
#   tools/replay-test.sh [--window] [--recording NAME]... RUNNER...
# RUNNER is the program and what starts it (`build/zoomrath`, `wine zoomrath.exe`, `node
# zoomrath-node.js`). Headless by default; --window plays the recordings in the window at their
# own pace, under a virtual X server. Without --recording, every recording is played.
# Each recording is played beside tests/replays/bike.ini, the settings file the old-format ones
# (no settings line) were made with and play on. A recording with a settings line is a sealed run:
# its line differs from that file, so a replay that read the file would play another game, and
# the file must be left as it was.
set -euo pipefail
check_name="replay test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

window=false
names=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --window) window=true; shift ;;
    --recording) names+=("${2:?--recording needs a name}"); shift 2 ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "usage: tools/replay-test.sh [--window] [--recording NAME]... RUNNER..." >&2; exit 2; }
# Each recording is played in a folder of its own: files the runner names are made absolute.
runner=()
for part in "$@"; do
  if [[ -e $part ]]; then runner+=("$(realpath "$part")"); else runner+=("$part"); fi
done
corpus="$top/tests/replays"
if [[ ${#names[@]} -eq 0 ]]; then
  for recording in "$corpus"/*.txt; do names+=("$(basename "$recording" .txt)"); done
fi
need_programs fail xz
mode=(--headless)
if $window; then
  need_programs skip Xvfb
  # The X, D-Bus and GL libraries keep memory to the end of the process that a sanitizer build's
  # leak checker reports without a usable stack; the headless runs check the game's own.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  start_virtual_display
  mode=()
fi

make_work_folder
failure_log="$work/output.txt"
for name in "${names[@]}"; do
  [[ -s $corpus/$name.txt && -s $corpus/$name.csv.xz ]] || fail "no recording $name with its trace"
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$corpus/bike.ini" "$work/run/bike.ini"
  cp "$corpus/$name.txt" "$work/run/recording.txt"
  sealed=false
  grep -q '^settings ' "$corpus/$name.txt" && sealed=true
  identity=$(stat -c '%i %y' "$work/run/bike.ini")
  # The window shows a refresh every 1/70 s: the recording's waits take that long, and the bound
  # on the run is twice as long again and the wait limit for the start, for a loaded machine.
  refreshes=$(awk '$1 == "wait" { n += $2 } END { print n + 0 }' "$corpus/$name.txt")
  status=0
  (cd "$work/run" && exec timeout $((refreshes / 35 + wait_limit)) "${runner[@]}" "${mode[@]}" \
    --script recording.txt --trace trace.csv) >"$failure_log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "$name: the replay ended with status $status"
  difference=$(xz -dc "$corpus/$name.csv.xz" | trace_difference - "$work/run/trace.csv") ||
    fail "$name: $difference"
  if $sealed; then
    # A save replaces the file (a new identity) or rewrites it (a new time), and may leave a
    # temporary file beside it.
    if [[ $(stat -c '%i %y' "$work/run/bike.ini") != "$identity" ]] ||
      ! cmp -s "$corpus/bike.ini" "$work/run/bike.ini"; then
      fail "$name: the sealed replay wrote bike.ini"
    fi
    left=$(cd "$work/run" && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
    [[ $left == "bike.ini recording.txt trace.csv " ]] || fail "$name: the sealed replay left $left"
  fi
  echo "$name: $(($(wc -l <"$work/run/trace.csv") - 1)) frames as recorded"
done
plural=s
[[ ${#names[@]} -eq 1 ]] && plural=""
echo "replay test passed: ${#names[@]} recording$plural$($window && echo " in the window")"
