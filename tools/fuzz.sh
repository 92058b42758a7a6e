#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# seeded from the corpora in tests/data/corpus.  FUZZ_SECONDS overrides the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
seconds="${FUZZ_SECONDS:-60}"
corpus="$PWD/tests/data/corpus"

declare -A seeds=(
  [fuzz_bmp]="$corpus/bmp/good $corpus/bmp/bad $corpus/bmp/questionable"
  [fuzz_formtext]="$corpus/dfm"
  [fuzz_components]="$PWD/tests/data/fuzz/components"
)
# Qt's font libraries keep allocations for the life of the process.
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"

rm -rf build-fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPD_FUZZ=ON >/dev/null
cmake --build build-fuzz -j2 --target "${!seeds[@]}"

for target in "${!seeds[@]}"; do
  work="build-fuzz/corpus-$target"
  mkdir -p "$work"
  log="build-fuzz/$target.log"
  status=0
  # shellcheck disable=SC2086
  "build-fuzz/tests/$target" -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" ${seeds[$target]} >"$log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    tail -n 80 "$log"
    echo "fuzz: $target found a fault (exit $status); the input is in $PWD" >&2
    exit 1
  fi
  # Coverage at the end, executions and what the run added.
  grep -E '^#[0-9]+[[:space:]]+DONE|^Done|^stat::' "$log"
  echo "fuzz: $target ran ${seconds}s without a finding"
done
