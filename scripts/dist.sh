#!/usr/bin/env bash
# Release packages: dist/miharuka-1.3-x64.zip and dist/miharuka-1.3-x86.zip,
# each holding the program, its kanji table, its dictionary of words
# (dictionary.dat; both with the EDRDG's licence note beside them), its
# stroke paths (strokes.dat, with KanjiVG's licence text beside it) and its
# manual; and
# dist/miharuka-1.3-x64-strokeorder.zip, the 64-bit package with the Kanji
# Stroke Orders font (Debian package fonts-kanjistrokeorders) and its licence
# added. SHA-256 sums lie beside each zip.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
# The version as the user reads it ("1.3"), from the project version in CMakeLists.txt.
version=$(sed -n 's/^project(miharuka VERSION \([0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "dist: no project version in CMakeLists.txt" >&2; exit 1; }
mkdir -p dist

# Zips build/dist/$1 into dist/$1.zip, the same bytes for the same files.
Package() {
  local name=$1 stage="build/dist/$1"
  # Fixed times (the folder's too) and a sorted order, so the same build
  # gives the same zip.
  touch -d "2026-01-01 00:00:00 UTC" "$stage" "$stage"/*
  local zip_path="$ROOT/dist/$name.zip"
  rm -f "$zip_path"
  (cd build/dist && find "$name" | LC_ALL=C sort | TZ=UTC zip -X -q "$zip_path" -@)
  (cd dist && sha256sum "$name.zip" > "$name.zip.sha256")
}

for arch in x64 x86; do
  name="miharuka-$version-$arch"
  stage="build/dist/$name"
  rm -rf "$stage" && mkdir -p "$stage"
  cp "build/$arch/miharuka.exe" "build/$arch/kanjidic.dat" "build/$arch/dictionary.dat" "build/$arch/strokes.dat" \
    readme.txt readme-en.txt "$stage/"
  # kanjidic.dat and dictionary.dat are the EDRDG's data, under CC BY-SA 4.0.
  cp data/edrdg/EDRDG-license.txt "$stage/"
  # strokes.dat is made from KanjiVG, under CC BY-SA 3.0: its licence travels with it.
  cp data/kanjivg/COPYING "$stage/KanjiVG-license.txt"
  Package "$name"
done

font=$(dpkg -L fonts-kanjistrokeorders | grep -i '\.ttf$' | head -n 1)
[ -n "$font" ] || { echo "dist: fonts-kanjistrokeorders has no .ttf (scripts/deps.sh installs it)" >&2; exit 1; }
name="miharuka-$version-x64-strokeorder"
stage="build/dist/$name"
rm -rf "$stage" && mkdir -p "$stage"
cp build/dist/miharuka-$version-x64/* "$stage/"
cp "$font" "$stage/"
# The font is under a BSD licence, whose notice must travel with it.
cp /usr/share/doc/fonts-kanjistrokeorders/copyright "$stage/KanjiStrokeOrders-license.txt"
Package "$name"

(cd dist && cat ./*.sha256)
