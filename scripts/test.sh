#!/usr/bin/env bash
# Runs the test suites: native (portable core with sanitizers), win
# (GoogleTest under Wine), e2e (the real program under Xvfb with a tray),
# x86 (the 32-bit build: its ErrorBoundary cases and one end-to-end pass),
# fuzz (a short run of the word-file, kanji-table and hand-over fuzzers).
# Default: all of them.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
source scripts/wine-env.sh
source scripts/xsession.sh
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(native win e2e x86 fuzz)
failed=()

run_native() {
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
    cmake --build build/native -j"$(nproc)" &&
    ctest --test-dir build/native --output-on-failure -j"$(nproc)"
}

# A new Wine prefix takes minutes (its 32-bit half runs under emulation):
# it is made in the background while the native suite builds and runs.
# Its start needs the virtual screen, which then stays for the session.
display_up=0
prefix_job=""
for suite in "${suites[@]}"; do
  case "$suite" in
    win|e2e|x86)
      if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p build/test-logs
        start_virtual_display 80
        display_up=1
        wine_prefix_ready > build/test-logs/wine-prefix.log 2>&1 &
        prefix_job=$!
      fi
      break ;;
  esac
done

session_up=0
session() {
  [ "$session_up" -eq 1 ] && return
  [ "$display_up" -eq 1 ] || start_virtual_display 80
  display_up=1
  if [ -n "$prefix_job" ]; then
    wait "$prefix_job" || echo "wine: making the prefix in the background failed (build/test-logs/wine-prefix.log); trying again"
    prefix_job=""
  fi
  wine_prefix_ready
  # One persistent server: each Wine process then starts in a fraction of a second.
  "$WINESERVER" -p
  wine_frames_drawn_by wine
  session_up=1
}
session_down() {
  [ -n "$prefix_job" ] && wait "$prefix_job" 2>/dev/null
  prefix_job=""
  [ "$session_up" -eq 1 ] && "$WINESERVER" -k 2>/dev/null
  [ "$display_up" -eq 1 ] && stop_virtual_display
  session_up=0
  display_up=0
  return 0
}
trap session_down EXIT

run_win() { session && ctest --test-dir build/x64 --output-on-failure --timeout 600; }
run_e2e() { session && python3 tests/e2e/run.py; }
# Each start of the 32-bit Wine takes about a minute under emulation.
run_x86() {
  session && ctest --test-dir build/x86 --output-on-failure --timeout 900 && python3 tests/e2e/run.py --x86
}
run_fuzz() { FUZZ_SECONDS="${FUZZ_SECONDS:-30}" scripts/fuzz.sh; }

# Each suite's output is kept, so that the failures can be repeated at the
# end: a CI log is often read from its tail only.
logs=build/test-logs
mkdir -p "$logs"
for suite in "${suites[@]}"; do
  echo "=== $suite"
  start=$(date +%s)
  # Not a pipe: the suite runs in this shell, so the session it starts is
  # known here and shut down at the end.
  if "run_$suite" > >(tee "$logs/$suite.log") 2>&1; then status=ok; else status=FAILED; failed+=("$suite"); fi
  echo "=== $suite: $status ($(( $(date +%s) - start )) s)"
done
session_down

if ((${#failed[@]})); then
  for suite in "${failed[@]}"; do
    echo "--- what failed in $suite (whole output: $logs/$suite.log)"
    # gtest and ctest verdicts, the e2e runner's verdicts and the last lines
    # of its tracebacks.
    grep -E '^\[  FAILED  \]|\*\*\*(Failed|Timeout|Exception)|: FAILED \(|^[A-Za-z_.]*(Error|Exception)\b|error:' \
      "$logs/$suite.log" | sort -u | tail -n 60
  done
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all suites passed: ${suites[*]}"
