#!/usr/bin/env bash
# Builds build/x64/miharuka.exe and build/x86/miharuka.exe (and the Wine
# test suites of the 64-bit build).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
jobs="$(nproc)"

configure() {  # dir toolchain extra...
  local dir="$1" toolchain="$2"; shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/$toolchain" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  fi
}

configure build/x64 mingw-x64.cmake -DMIHARUKA_WIN_TESTS=ON
configure build/x86 mingw-x86.cmake -DMIHARUKA_WIN_TESTS=OFF
cmake --build build/x64 -j"$jobs"
cmake --build build/x86 -j"$jobs"
echo "built: build/x64/miharuka.exe build/x86/miharuka.exe"
