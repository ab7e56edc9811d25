#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer (ASan/UBSan) and runs each for SECONDS:
#   scripts/fuzz.sh SECONDS [prefs script level goals cipher journal]
# Each fuzzer grows a working corpus in build-fuzz/corpus/NAME, seeded from
# fuzz/corpus/NAME; whatever crashes lands in build-fuzz/findings/NAME/. Copy a finding
# into fuzz/corpus/NAME/ with its fix, so that the test command replays it for good.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(prefs script level goals cipher journal)
fi
bash "$root/scripts/setup.sh"
build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DGLIMMORA_FUZZ=ON -DGLIMMORA_BUILD_TESTS=OFF -DGLIMMORA_BUILD_BENCH=OFF
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=0
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  cp -n "$root/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  # A generous timeout: on a loaded machine a run stalls for seconds, and only a real
  # hang should count.
  "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=300 \
    -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 >"$build/fuzz-$name.log" 2>&1 &
done
wait || true
total=0
for name in "${targets[@]}"; do
  runs=$(grep -a -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$name.log" | tail -1 | grep -o '[0-9]*$' || echo 0)
  found=$(find "$build/findings/$name" -type f | wc -l)
  echo "fuzz $name: $runs executions, $found findings (log: $build/fuzz-$name.log)"
  total=$((total + runs))
done
echo "fuzz: $total executions in all"
