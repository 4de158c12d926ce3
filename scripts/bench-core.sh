#!/usr/bin/env bash
# Builds the fitting font size, display phrase, word finder and review log benchmarks natively
# (Release, no sanitizers, whose checks would swamp the figures) and runs
# them. Extra arguments go to each benchmark, e.g. --benchmark_filter=Fast.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench-core"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIHARUKA_BENCH=ON -DMIHARUKA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target fit_text_bench display_phrase_bench word_finder_bench review_log_bench -j"$(nproc)"
for bench in fit_text_bench display_phrase_bench word_finder_bench review_log_bench; do
  "$build/bench/$bench" "$@"
done
