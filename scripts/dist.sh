#!/usr/bin/env bash
# Release packages: dist/miharuka-1.3-x64.zip and dist/miharuka-1.3-x86.zip,
# each holding the program and its manual, with SHA-256 sums beside them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
version=1.3
mkdir -p dist
for arch in x64 x86; do
  stage="build/dist/miharuka-$version-$arch"
  rm -rf "$stage" && mkdir -p "$stage"
  cp "build/$arch/miharuka.exe" readme.txt "$stage/"
  # Fixed times and order, so the same build gives the same zip.
  touch -d "2026-01-01 00:00:00 UTC" "$stage"/*
  zip_path="$ROOT/dist/miharuka-$version-$arch.zip"
  rm -f "$zip_path"
  (cd build/dist && TZ=UTC zip -X -q -r "$zip_path" "miharuka-$version-$arch")
  (cd dist && sha256sum "miharuka-$version-$arch.zip" > "miharuka-$version-$arch.zip.sha256")
done
(cd dist && cat ./*.sha256)
