#!/usr/bin/env bash
# Builds the font catalogue benchmark natively (Release, no sanitizers, whose
# checks would swamp the figures) and runs it. Extra arguments go to the
# benchmark, e.g. --benchmark_filter=Fill or --benchmark_repetitions=3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench-catalogue"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIHARUKA_BENCH=ON -DMIHARUKA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target font_catalogue_bench -j"$(nproc)"
"$build/bench/font_catalogue_bench" "$@"
