#!/usr/bin/env bash
# `make bench` (which builds first): the program's figures, each beside its
# floor and measured in this one run, printed as a table and written into
# bench/README.md; then the handwriting recogniser's (scripts/bench-recog.sh) and the
# stroke grader's (scripts/bench-grader.sh). Runs on a virtual screen of its own with a tray, in a
# Wine prefix of its own (build/bench/wineprefix), in about three minutes.
#
# BENCH_RUNS (10), BENCH_PRESSES (20) and BENCH_ROUNDS (15) set the number
# of start-ups, tray presses and resize rounds; BENCH_README=0 leaves
# bench/README.md alone; BENCH_BUILD (build) is the build folder measured;
# BENCH_ONLY (say `press` or `startup,press`) takes only those figures
# (of startup, press, resize, sizes) and leaves bench/README.md alone;
# BENCH_COMPARE="NAME=EXE ..." measures other builds of the program in turn
# with this one (figures 1, 2 and 4), as the notes' before/after figures are.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${BENCH_BUILD:-$ROOT/build}" && pwd)"
BENCH="$ROOT/build/bench"
export WINEPREFIX="${MIHARUKA_BENCH_PREFIX:-$BENCH/wineprefix}"
source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/xsession.sh"
source "$ROOT/scripts/print-service.sh"

# The benchmark programs are not part of the usual build.
if [ -z "${BENCH_BUILD:-}" ]; then
  cmake --build "$BUILD/x64" -j"$(nproc)" --target minimal_tray edit_tray plain_paint resize_bench study_bench \
    stroke_frame_bench show_bench sheet_bench word_lines_bench record_bench review_bench >/dev/null
fi

for built in x64/miharuka.exe x86/miharuka.exe x64/bench/minimal_tray.exe x64/bench/edit_tray.exe x64/bench/plain_paint.exe \
             x64/bench/resize_bench.exe; do
  if [ ! -f "$BUILD/$built" ]; then
    echo "bench: $BUILD/$built is missing; run 'make bench', which builds it" >&2
    exit 1
  fi
done

cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  stop_print_service
  stop_virtual_display
}
trap cleanup EXIT

# Always a screen of our own: the figures need a tray, a known screen and
# nothing else in front.
unset DISPLAY
start_virtual_display 63
mkdir -p "$BENCH"
wine_prefix_ready
# One Wine server and desktop process for the whole run, so that their
# start-up falls on no single measurement.
"$WINESERVER" -p
wine_frames_drawn_by wine

figures="$BENCH/figures.json"
compare=()
for build in ${BENCH_COMPARE:-}; do compare+=(--compare "$build"); done
python3 "$ROOT/bench/desktop/measure.py" "$figures" --build "$BUILD" --work "$BENCH/work" \
  --runs "${BENCH_RUNS:-10}" --presses "${BENCH_PRESSES:-20}" --rounds "${BENCH_ROUNDS:-15}" \
  --only "${BENCH_ONLY:-startup,press,resize,sizes}" "${compare[@]}"
readme=(--readme "$ROOT/bench/README.md")
if [ "${BENCH_README:-1}" = 0 ] || [ -n "${BENCH_ONLY:-}" ]; then readme=(); fi
python3 "$ROOT/bench/desktop/report.py" "$figures" "${readme[@]}"

# The handwriting recogniser's accuracy beside zinnia's, and its speed:
# native, no Wine; only in a full run.
if [ -z "${BENCH_ONLY:-}" ]; then "$ROOT/scripts/bench-recog.sh"; fi
# The stroke grader's accuracy (KanjiVG's strokes and another origin's) and
# its speed: native, no Wine; only in a full run.
if [ -z "${BENCH_ONLY:-}" ]; then "$ROOT/scripts/bench-grader.sh"; fi
# The words: typing with the strip's word lines against the strip without
# them (README: the words).
if [ -f "$BUILD/x64/bench/word_lines_bench.exe" ] && [ -z "${BENCH_ONLY:-}" ]; then
  (cd "$BUILD/x64/bench" && "$WINE" word_lines_bench.exe 41 20)
fi
# Practice sheets: a preview page against the same characters as text, and
# 小学1年 spooled to the tests' PDF printer (README: the sheet figures).
if [ -f "$BUILD/x64/bench/sheet_bench.exe" ] && [ -z "${BENCH_ONLY:-}" ]; then
  start_print_service || echo "bench: no print service; the spool figure is left out" >&2
  (cd "$BUILD/x64/bench" && "$WINE" sheet_bench.exe 15 1000)
fi
# The record window with a log of 100,000 lines (README: the record).
if [ -f "$BUILD/x64/bench/record_bench.exe" ] && [ -z "${BENCH_ONLY:-}" ]; then
  (cd "$BUILD/x64/bench" && "$WINE" record_bench.exe 15)
fi
# The review with the same log: its first card, its memory, an answer beside
# a study set's next card (README: the review). It studies 常用漢字, from
# kanjidic.dat beside it.
if [ -f "$BUILD/x64/bench/review_bench.exe" ] && [ -z "${BENCH_ONLY:-}" ]; then
  cp -f "$BUILD/x64/kanjidic.dat" "$BUILD/x64/bench/"
  (cd "$BUILD/x64/bench" && "$WINE" review_bench.exe 15 10)
fi
