#!/usr/bin/env bash
# The stroke grader's figures (`make bench` runs this after the
# recogniser's, or run it alone): how often it takes a character written
# in order, neat, hasty and rough, and refuses a later stroke drawn too
# early, a stroke drawn backwards and another character's stroke, on
# KanjiVG's strokes and on drawings of another origin
# (bench/stroke_grader_accuracy.cpp); and what grading a stroke costs
# (bench/stroke_grader_bench.cpp). Built natively, Release, no sanitizers.
#
# The drawings of another origin are Make Me a Hanzi's stroke medians, as
# npm's package hanzi-writer-data carries them (Arphic Public License,
# drawn from Arphic's fonts), fetched here with npm into build/bench-data
# for the measurement only: the program neither ships nor reads them, and
# `make test`/`make build` never fetch them. Without npm the figures are
# KanjiVG's alone.
#
# GRADER_SAMPLE (1000) sets the number of jouyou kanji, GRADER_SEED (31)
# the sample's seed; BENCH_README=0 leaves bench/README.md alone.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench-core"
data="$root/build/bench-data"
medians_version=2.0.1
medians="$data/hanzi-writer-data-$medians_version/package"

if [ ! -d "$medians" ] && command -v npm >/dev/null; then
  mkdir -p "$data/hanzi-writer-data-$medians_version"
  (cd "$data" && npm pack --silent "hanzi-writer-data@$medians_version" >/dev/null &&
     tar -xzf "hanzi-writer-data-$medians_version.tgz" -C "hanzi-writer-data-$medians_version") ||
    echo "bench-grader: could not fetch hanzi-writer-data; the figures are KanjiVG's alone" >&2
fi
other=()
[ -f "$medians/三.json" ] && other=(--other "$medians")

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIHARUKA_BENCH=ON -DMIHARUKA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target stroke_grader_accuracy stroke_grader_bench -j"$(nproc)" >/dev/null

accuracy=$(cd "$build" && bench/stroke_grader_accuracy strokes.dat kanjidic.dat "${other[@]}" \
  --sample "${GRADER_SAMPLE:-1000}" --seed "${GRADER_SEED:-31}")
echo "$accuracy"
speed=$("$build/bench/stroke_grader_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=console 2>/dev/null | grep -E "_median|Benchmark|^-")
echo "$speed"

if [ "${BENCH_README:-1}" != 0 ]; then
  python3 - "$root/bench/README.md" "$accuracy" "$speed" "$(date -u +%Y-%m-%d)" <<'PY'
import sys
path, accuracy, speed, day = sys.argv[1:5]
begin, end = "<!-- stroke grader figures: begin -->", "<!-- stroke grader figures: end -->"
text = open(path, encoding="utf-8").read()
block = (f"{begin}\nMeasured {day} by `scripts/bench-grader.sh` (run by `make bench`):\n\n"
         f"{accuracy.strip()}\n\n```\n{speed.strip()}\n```\n{end}")
if begin in text and end in text:
    text = text[:text.index(begin)] + block + text[text.index(end) + len(end):]
else:
    text = text.rstrip("\n") + "\n\n" + block + "\n"
open(path, "w", encoding="utf-8").write(text)
PY
fi
