#!/usr/bin/env bash
# Builds the kanji table benchmark natively (Release, no sanitizers, whose
# checks would swamp the figures), compiles kanjidic.dat from KANJIDIC2 for
# it, and runs it. Extra arguments go to the benchmark, e.g.
# --benchmark_filter=Find or --benchmark_repetitions=3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench-catalogue"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIHARUKA_BENCH=ON -DMIHARUKA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target kanji_table_bench -j"$(nproc)"
python3 "$root/scripts/compile_kanjidic.py" /usr/share/edict/kanjidic2.xml.gz "$build/kanjidic.dat"
"$build/bench/kanji_table_bench" "$@" "$build/kanjidic.dat"
