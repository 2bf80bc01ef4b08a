#!/usr/bin/env bash
# Checks under strace that a save reaches the disk before it takes the old file's place: two
# saves of bike.ini from the settings screen, each one's new file flushed (fsync) before the
# rename that puts it over bike.ini, and the folder flushed after it, so that neither the content
# nor the rename is lost to a power cut.
#   tools/flush-test.sh PROGRAM...     (e.g. build-test/zoomrath, or node zoomrath-node.js)
set -euo pipefail
check_name="flush test"
# shellcheck source=lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
[[ $# -gt 0 ]] || { echo "usage: flush-test.sh PROGRAM..." >&2; exit 2; }
need_programs skip strace
# The program runs in a folder of its own: files named on the command line are taken from here.
program=()
for word in "$@"; do
  if [[ -f $word ]]; then program+=("$(realpath "$word")"); else program+=("$word"); fi
done
# The leak checker cannot run under ptrace; the other tests check the sanitizer build's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
make_work_folder
cp "$top/data/bike.ini" "$work/bike.ini"
# The settings screen confirmed twice, then Quit.
printf 'key Down\nkey Enter\nwait 3\nkey Enter\nwait 3\nkey Down\nkey Enter\nwait 3\nkey Enter\nwait 3\nkey Escape\nwait 5\nkey x\n' \
  >"$work/saves.txt"
failure_log="$work/output.txt"
(cd "$work" && strace -f -qq -o strace.txt -e trace=openat,open,close,fsync,fdatasync,rename,renameat,renameat2 \
  "${program[@]}" --headless --script saves.txt) >"$work/output.txt" 2>&1 || fail "the run failed"
failure_log=""
verdict=$(awk '
  # What each descriptor was opened on: a file for writing, or a folder (or any file) for reading.
  /open(at)?\(/ && / = [0-9]+$/ {
    fd = $NF
    kind[fd] = ($0 ~ /O_WRONLY|O_RDWR/) ? "written" : "read"
    next
  }
  /close\(/ { match($0, /close\([0-9]+/); delete kind[substr($0, RSTART + 6, RLENGTH - 6)]; next }
  /f(data)?sync\(/ && / = 0$/ {
    match($0, /sync\([0-9]+/)
    fd = substr($0, RSTART + 5, RLENGTH - 5)
    if (kind[fd] == "written") flushed = 1
    else if (kind[fd] == "read" && pending) { pending = 0; folders++ }
    next
  }
  /rename(at2?)?\(/ && /bike\.ini"/ && / = 0$/ {
    if (pending) { print "save " saves " was not followed by a flush of its folder"; bad = 1; exit }
    saves++
    if (!flushed) { print "save " saves " renamed its file over bike.ini before flushing it"; bad = 1; exit }
    flushed = 0
    pending = 1
  }
  END {
    if (bad) exit 1
    if (pending) { print "the last save was not followed by a flush of its folder"; exit 1 }
    if (saves != 2) { print "the run made " saves + 0 " saves, not 2"; exit 1 }
    print saves " saves, each flushed before its rename and its folder after"
  }' "$work/strace.txt") ||
  fail "$verdict; the calls:$(echo && grep -E 'sync\(|rename|bike|"\."' "$work/strace.txt")"
echo "flush test passed: $verdict"
