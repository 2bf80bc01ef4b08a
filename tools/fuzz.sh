#!/usr/bin/env bash
# Runs the settings-file fuzzer (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer)
# for the given number of seconds and prints how many inputs it ran and how many crashed.
#   tools/fuzz.sh [SECONDS]     (default 60)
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
cmake --build "$build" -j"${ZOOMRATH_JOBS:-$(nproc)}" --target settings_reader_fuzz >/dev/null
mkdir -p "$build/corpus" "$build/crashes"
rm -f "$build"/crashes/*
log="$build/fuzz.log"
status=0
"$build/tests/fuzz/settings_reader_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/crashes/" "$build/corpus" "$top/tests/fuzz/corpus" >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
crashes=$(find "$build/crashes" -type f | wc -l)
echo "fuzz: ${runs:-0} inputs in ${seconds} s, ${crashes} crashing (log: $log)"
[[ $status -eq 0 && $crashes -eq 0 ]]
