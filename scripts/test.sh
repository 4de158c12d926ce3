#!/usr/bin/env bash
# Runs the test suites: native (portable core with sanitizers), win
# (GoogleTest under Wine), e2e (the real program under Xvfb with a tray),
# x86 (the 32-bit build: its ErrorBoundary cases and one end-to-end pass),
# fuzz (a short run of the word-file, kanji-table and hand-over fuzzers).
# Default: all of them.
#
# Two lanes. The Wine suites share the virtual screen, the tray and Wine's
# idea of the foreground window, so they run one after another (e2e first:
# it needs only the program and its tools); they mostly wait (for Wine, for
# a window to appear). The side lane touches none of that: at a lower
# priority, on the processor time the Wine suites leave, it builds what the
# later Wine suites need (the Wine cases, the 32-bit build), then builds and
# runs the native and fuzz suites, the two side by side.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
source scripts/wine-env.sh
source scripts/xsession.sh
source scripts/print-service.sh
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(native win e2e x86 fuzz)
logs=build/test-logs
mkdir -p "$logs"
rm -f "$logs"/*.status

wanted() {
  local s
  for s in "${suites[@]}"; do [ "$s" = "$1" ] && return 0; done
  return 1
}

run_native() {
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
    cmake --build build/native -j"$(nproc)" &&
    ctest --test-dir build/native --output-on-failure -j"$(nproc)"
}
run_fuzz() { FUZZ_SECONDS="${FUZZ_SECONDS:-30}" scripts/fuzz.sh; }
run_win() { ctest --test-dir build/x64 --output-on-failure --timeout 600; }
# The checks of the built files read every build: with the x86 suite they
# run at its end, once the side lane has built the 32-bit program too.
run_e2e() {
  if wanted x86; then python3 tests/e2e/run.py --skip test_executables; else python3 tests/e2e/run.py; fi
}
run_x86() {
  ctest --test-dir build/x86 --output-on-failure --timeout 900 && python3 tests/e2e/run.py --x86 &&
    python3 tests/e2e/run.py test_executables
}

# Runs one suite, keeps its output in its log (shown as it goes when `shown`)
# and its verdict in a status file; the failures are repeated at the end,
# since a CI log is often read from its tail only.
run_suite() {  # suite shown
  local suite="$1" shown="$2" start status
  start=$(date +%s)
  if [ "$shown" = shown ]; then
    # Not a pipe: the suite runs in this shell.
    if "run_$suite" > >(tee "$logs/$suite.log") 2>&1; then status=ok; else status=FAILED; fi
  else
    if "run_$suite" > "$logs/$suite.log" 2>&1; then status=ok; else status=FAILED; fi
  fi
  echo "$status" > "$logs/$suite.status"
  echo "=== $suite: $status ($(( $(date +%s) - start )) s)"
}

wine_suites=()
for suite in win e2e x86; do wanted "$suite" && wine_suites+=("$suite"); done

# A new Wine prefix takes a while: it is made in the background while the
# programs build. Its start needs the virtual screen, which then stays.
display_up=0
prefix_job=""
if ((${#wine_suites[@]})); then
  start_virtual_display 80
  display_up=1
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine_prefix_ready > "$logs/wine-prefix.log" 2>&1 &
    prefix_job=$!
  fi
fi

session_up=0
session_down() {
  [ -n "$prefix_job" ] && wait "$prefix_job" 2>/dev/null
  prefix_job=""
  [ -n "${side_job:-}" ] && wait "$side_job" 2>/dev/null
  side_job=""
  [ "$session_up" -eq 1 ] && "$WINESERVER" -k 2>/dev/null
  stop_print_service
  [ "$display_up" -eq 1 ] && stop_virtual_display
  session_up=0
  display_up=0
  return 0
}
trap session_down EXIT

side_job=""
side_suites=()
for suite in native fuzz; do wanted "$suite" && side_suites+=("$suite"); done
# The parts of the build only later Wine suites need are built in the side
# lane, first: the 64-bit Wine cases (for win) and the 32-bit build (x86).
side_builds=()
wanted win && side_builds+=(x64)
wanted x86 && side_builds+=(x86)
start_side_lane() {
  ((${#side_suites[@]} + ${#side_builds[@]})) || return 0
  (
    renice -n 10 -p $BASHPID >/dev/null
    for part in "${side_builds[@]}"; do
      start=$(date +%s)
      if scripts/build.sh "$part" > "$logs/build-$part.log" 2>&1; then status=ok; else status=FAILED; fi
      echo "$status" > "$logs/build-$part.status"
      echo "=== build of $part (beside): $status ($(( $(date +%s) - start )) s)"
    done
    # The native and fuzz suites build and run side by side: the fuzzers'
    # short build and run end within the native suite's.
    for suite in "${side_suites[@]}"; do
      echo "=== $suite (beside the Wine suites; output in $logs/$suite.log)"
      run_suite "$suite" quiet &
    done
    wait
  ) &
  side_job=$!
}

# Waits for the side lane's build of `part`; true when it built.
side_built() {
  while [ ! -f "$logs/build-$1.status" ] && kill -0 "$side_job" 2>/dev/null; do sleep 1; done
  [ "$(cat "$logs/build-$1.status" 2>/dev/null)" = ok ]
}

if ((${#wine_suites[@]})); then
  # The program and the end-to-end tools build first, with the whole
  # machine; the end-to-end suite starts on them while the side lane builds
  # the rest.
  echo "=== build of the program and the end-to-end tools"
  start=$(date +%s)
  if scripts/build.sh program; then
    echo "=== build of the program and the end-to-end tools: ok ($(( $(date +%s) - start )) s)"
    start_side_lane
    if [ -n "$prefix_job" ]; then
      wait "$prefix_job" || echo "wine: making the prefix in the background failed ($logs/wine-prefix.log); trying again"
      prefix_job=""
    fi
    wine_prefix_ready
    # The printer practice sheets are printed to, before the Wine server:
    # Wine takes CUPS's printers as its processes start.
    start_print_service || echo "print service: CUPS with its PDF printer did not start; the printing tests skip"
    # One persistent server: each Wine process then starts in a fraction of a second.
    "$WINESERVER" -p
    wine_frames_drawn_by wine
    session_up=1
    for suite in e2e win x86; do
      wanted "$suite" || continue
      needs=""
      [ "$suite" = win ] && needs=x64
      [ "$suite" = x86 ] && needs=x86
      if [ -n "$needs" ] && ! side_built "$needs"; then
        echo FAILED > "$logs/$suite.status"
        echo "=== $suite: FAILED (its build failed: $logs/build-$needs.log)"
        tail -n 30 "$logs/build-$needs.log"
        continue
      fi
      echo "=== $suite"
      run_suite "$suite" shown
    done
  else
    side_builds=()
    start_side_lane
    for suite in "${wine_suites[@]}"; do echo FAILED > "$logs/$suite.status"; done
    echo "=== build: FAILED (so did ${wine_suites[*]})"
  fi
else
  start_side_lane
fi
[ -n "$side_job" ] && wait "$side_job"
side_job=""
session_down

failed=()
for suite in "${suites[@]}"; do
  [ "$(cat "$logs/$suite.status" 2>/dev/null)" = ok ] || failed+=("$suite")
done
if ((${#failed[@]})); then
  for suite in "${failed[@]}"; do
    [ -f "$logs/$suite.log" ] || continue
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
