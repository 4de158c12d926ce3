#!/usr/bin/env bash
# Builds build/x64/miharuka.exe and build/x86/miharuka.exe, the Wine test
# suites of both, and the 64-bit tools of the end-to-end tests.
#   scripts/build.sh           all of it
#   scripts/build.sh program   the 64-bit program and the end-to-end tools
#   scripts/build.sh x64       the 64-bit build (the program and its tests)
#   scripts/build.sh x86       the 32-bit build
set -euo pipefail
part="${1:-all}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
jobs="$(nproc)"

configure() {  # dir toolchain extra...
  local dir="$1" toolchain="$2"; shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/$toolchain" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  else
    # A build folder made before keeps its toolchain; the options may have changed.
    cmake -S . -B "$dir" "$@" >/dev/null
  fi
}

configure build/x64 mingw-x64.cmake -DMIHARUKA_WIN_TESTS=ON
# The 32-bit suite runs the cases that depend on how that build unwinds,
# and builds only their files.
configure build/x86 mingw-x86.cmake -DMIHARUKA_WIN_TESTS=ON '-DMIHARUKA_WIN_TESTS_FILTER=*ErrorBoundary*' \
  '-DMIHARUKA_WIN_TEST_FILES=main.cpp;form_error_boundary_test.cpp;error_boundary_unwind_test.cpp'
case "$part" in
  all) cmake --build build/x64 -j"$jobs" && cmake --build build/x86 -j"$jobs" ;;
  program) cmake --build build/x64 -j"$jobs" --target e2e_programs ;;
  x64) cmake --build build/x64 -j"$jobs" ;;
  x86) cmake --build build/x86 -j"$jobs" ;;
  *) echo "build.sh: no part named $part" >&2; exit 2 ;;
esac
echo "built ($part): build/x64/miharuka.exe build/x86/miharuka.exe"
