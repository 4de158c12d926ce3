#!/usr/bin/env bash
# The handwriting recogniser's figures (`make bench` runs this last, or run
# it alone): its accuracy on drawings made from a seeded sample of the
# jouyou kanji and every kana, neat, hasty and out of order, beside zinnia's
# on the same drawings in the same run (bench/handwriting_accuracy.cpp), and
# its speed (bench/handwriting_recogniser_bench.cpp: making it, and the
# candidates for 15 and 29 strokes beside scoring every reference). Built
# natively, Release, no sanitizers. zinnia and its Japanese model are
# installed here from Debian's packages, for the comparison only: the
# program neither ships nor needs them, and `make test`/`make build` never
# install them.
#
# RECOG_SAMPLE (1000) sets the number of kanji, RECOG_SEED (23) the sample's
# seed; BENCH_README=0 leaves bench/README.md alone.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench-core"
model=/usr/share/tegaki/models/zinnia/handwriting-ja.model

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for p in libzinnia-dev tegaki-zinnia-japanese; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing for the comparison: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIHARUKA_BENCH=ON -DMIHARUKA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target handwriting_accuracy handwriting_recogniser_bench -j"$(nproc)" >/dev/null

command=(bench/handwriting_accuracy strokes.dat kanjidic.dat --zinnia "$model"
         --sample "${RECOG_SAMPLE:-1000}" --seed "${RECOG_SEED:-23}")
accuracy=$(cd "$build" && "${command[@]}")
echo "$accuracy"
speed=$("$build/bench/handwriting_recogniser_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=console 2>/dev/null | grep -E "_median|Benchmark|^-")
echo "$speed"

if [ "${BENCH_README:-1}" != 0 ]; then
  python3 - "$root/bench/README.md" "$accuracy" "$speed" "$(date -u +%Y-%m-%d)" <<'PY'
import sys
path, accuracy, speed, day = sys.argv[1:5]
begin, end = "<!-- handwriting figures: begin -->", "<!-- handwriting figures: end -->"
text = open(path, encoding="utf-8").read()
block = (f"{begin}\nMeasured {day} by `scripts/bench-recog.sh` (run by `make bench`):\n\n"
         f"{accuracy.strip()}\n\n```\n{speed.strip()}\n```\n{end}")
if begin in text and end in text:
    text = text[:text.index(begin)] + block + text[text.index(end) + len(end):]
else:
    text = text.rstrip("\n") + "\n\n" + block + "\n"
open(path, "w", encoding="utf-8").write(text)
PY
fi
