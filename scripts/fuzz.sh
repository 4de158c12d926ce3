#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them, the words.txt codec
# fuzzer and the kanjidic.dat reader fuzzer, for FUZZ_SECONDS (default 60) in
# all, half each. A fuzzer grows its corpus in a copy under build/, so the
# seeds in tests/fuzz/corpus stay as they are checked in.
# Exits non-zero when the fuzzer finds a crash, a hang or a broken round trip;
# the input that did it is left in build/fuzz/artifacts/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=$(( ${FUZZ_SECONDS:-60} / 2 ))
(( seconds > 0 )) || seconds=1

# The core is built with ASan and UBSan as well as coverage instrumentation,
# so a fault inside the codec is caught where it happens.
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIHARUKA_FUZZ=ON -DMIHARUKA_SANITIZE=ON
cmake --build "$build" --target words_codec_fuzz kanji_table_fuzz -j"$(nproc)"

RunFuzzer() {
  local target=$1 corpus=$2
  local work="$build/corpus/$corpus" artifacts="$build/artifacts/$corpus"
  mkdir -p "$work" "$artifacts"
  cp -n "$root/tests/fuzz/corpus/$corpus"/* "$work"/
  echo "== $target: ${seconds}s over $work"
  # A word list or a kanji table read in linear time takes well under a
  # second even at max_len; a slower input is a hang.
  "$build/tests/fuzz/$target" "$work" \
    -max_total_time="$seconds" -timeout=5 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$artifacts/"
}

RunFuzzer words_codec_fuzz words
RunFuzzer kanji_table_fuzz kanji
