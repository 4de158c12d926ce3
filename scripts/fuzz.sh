#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them for FUZZ_SECONDS in
# all (default 60): a sixth of it for the hand-over message and display
# phrase, whose few branches it covers in seconds, a sixth for the word
# finder, and the rest split between the words.txt and known.txt codecs, the kanjidic.dat,
# strokes.dat and dictionary.dat readers, the handwriting recogniser's
# drawings and the stroke grader's strokes. Each fuzzer grows its
# corpus in a copy under build/, so the seeds in tests/fuzz/corpus stay as
# they are checked in.
# Exits non-zero when a fuzzer finds a crash, a hang or a broken round trip;
# the input that did it is left in build/fuzz/artifacts/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
total=${FUZZ_SECONDS:-60}
handover_seconds=$(( total / 6 > 0 ? total / 6 : 1 ))
finder_seconds=$handover_seconds
words_seconds=$(( (total - handover_seconds - finder_seconds) / 6 > 0 ? (total - handover_seconds - finder_seconds) / 6 : 1 ))
known_seconds=$words_seconds
kanji_seconds=$words_seconds
strokes_seconds=$words_seconds
dictionary_seconds=$words_seconds
handwriting_seconds=$words_seconds
grader_seconds=$words_seconds
review_log_seconds=$words_seconds

# The core is built with ASan and UBSan as well as coverage instrumentation,
# so a fault inside the codec is caught where it happens.
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIHARUKA_FUZZ=ON -DMIHARUKA_SANITIZE=ON
cmake --build "$build" --target words_codec_fuzz known_file_fuzz kanji_table_fuzz stroke_table_fuzz dictionary_fuzz \
  handover_fuzz word_finder_fuzz handwriting_fuzz stroke_grader_fuzz review_log_fuzz -j"$(nproc)"

RunFuzzer() {
  local target=$1 corpus=$2 seconds=$3 max_len=$4
  local work="$build/corpus/$corpus" artifacts="$build/artifacts/$corpus"
  mkdir -p "$work" "$artifacts"
  cp -n "$root/tests/fuzz/corpus/$corpus"/* "$work"/
  echo "== $target: ${seconds}s over $work"
  # Each reads its input in linear time, well under a second even at
  # max_len; a slower input is a hang.
  "$build/tests/fuzz/$target" "$work" \
    -max_total_time="$seconds" -timeout=5 -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$artifacts/"
}

RunFuzzer words_codec_fuzz words "$words_seconds" 65536
RunFuzzer known_file_fuzz known "$known_seconds" 65536
RunFuzzer kanji_table_fuzz kanji "$kanji_seconds" 65536
RunFuzzer stroke_table_fuzz strokes "$strokes_seconds" 65536
RunFuzzer dictionary_fuzz dictionary "$dictionary_seconds" 65536
# Drawings of up to 8,000 points; the recogniser thins longer ones anyway.
RunFuzzer handwriting_fuzz handwriting "$handwriting_seconds" 65536
# One character's strokes, a few thousand points in all.
RunFuzzer stroke_grader_fuzz stroke_grader "$grader_seconds" 32768
# A little over the hand-over limit of 64 KiB, so blocks past it are tried too.
RunFuzzer handover_fuzz handover "$handover_seconds" 66000
# A text of a few hundred characters: the finder is linear in it, the
# exhaustive finder beside it much slower.
RunFuzzer word_finder_fuzz word_finder "$finder_seconds" 1024
# A log of a few hundred lines: the reader and the replay are linear in it.
RunFuzzer review_log_fuzz review_log "$review_log_seconds" 16384
