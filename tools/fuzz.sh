#!/usr/bin/env bash
# Runs the fuzzers (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer): the
# settings-file reader's and the script parser's, each for the given number of seconds, and
# prints how many inputs each ran and how many crashed.
#   tools/fuzz.sh [SECONDS] [TARGET...]     (default 60; settings_reader_fuzz and script_fuzz)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if ! command -v clang++ >/dev/null; then
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends clang
fi
version=$(clang++ --version | sed -n 's/.*version \([0-9]*\).*/\1/p' | head -n 1)
if ! find "/usr/lib/llvm-$version" -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null | grep -q .; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "libclang-rt-$version-dev" || true
fi

build="$top/build-fuzz"
CXX=clang++ cmake -S "$top" -B "$build" -DZOOMRATH_FUZZ=ON -DZOOMRATH_WINDOW=OFF \
  -DZOOMRATH_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(settings_reader_fuzz script_fuzz)
cmake --build "$build" -j"${ZOOMRATH_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

# Each target's corpus: what it found in earlier runs (in the build folder) and the seeds here.
declare -A seeds=([settings_reader_fuzz]=corpus [script_fuzz]=script_corpus)
failed=0
for target in "${targets[@]}"; do
  mkdir -p "$build/$target/corpus" "$build/$target/crashes"
  rm -f "$build/$target"/crashes/*
  log="$build/$target/fuzz.log"
  status=0
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/$target/crashes/" "$build/$target/corpus" \
    "$top/tests/fuzz/${seeds[$target]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  crashes=$(find "$build/$target/crashes" -type f | wc -l)
  echo "fuzz $target: ${runs:-0} inputs in ${seconds} s, ${crashes} crashing (log: $log)"
  [[ $status -eq 0 && $crashes -eq 0 ]] || failed=1
done
[[ $failed -eq 0 ]]
