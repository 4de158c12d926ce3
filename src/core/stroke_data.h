// The characters' strokes: strokes.dat, compiled from KanjiVG by
// scripts/compile_strokes.py, read from its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/kanji_info.h"

namespace core {

// The layout of strokes.dat. Numbers are little-endian and need no
// alignment. The sections follow one another with no gap:
//
//   header       magic, u32 version, u32 entry count, u32 attribution size,
//                u32 records size
//   attribution  UTF-8: where the data comes from and under which licence
//   index        per entry: u32 code point, u32 offset of its record in the
//                records; strictly ascending code points (binary search),
//                the records in the same order, each starting where the one
//                before ends, the last ending where the file does
//   records      per character: u8 stroke count (1 up); per stroke: u8
//                segment count (1 up), its start, its number's place, then
//                per cubic Bezier segment its first control point, its
//                second and its end
//
// A point is two signed numbers (x, then y) in eighths of the 109-unit box,
// each the difference from the point before it as zig-zag LEB128 of at most
// three bytes. A stroke's start follows the previous stroke's end (the
// first stroke's, the box's corner); its number's place and its first
// control point follow its start; every other point follows the one before.
namespace strokedat {
inline constexpr std::string_view kMagic{"MHSTROK\0", 8};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kEntryCountAt = 12;
inline constexpr std::size_t kAttributionSizeAt = 16;
inline constexpr std::size_t kRecordsSizeAt = 20;
inline constexpr std::size_t kHeaderSize = 24;
inline constexpr std::size_t kIndexEntrySize = 8;
inline constexpr int kSteps = 8;                 // per unit of the box
inline constexpr int kMaxNumberBytes = 3;
// A point may lie a box's width outside the box on either side; anything
// further is damage, so the canvas never meets a coordinate it cannot hold.
inline constexpr int kLowest = -109 * kSteps;
inline constexpr int kHighest = 2 * 109 * kSteps;
inline constexpr DataFormat kFormat{kMagic, kVersion, /*withPool=*/false, kIndexEntrySize};
}  // namespace strokedat

// The size of the square every stroke is drawn in, and the width of a
// stroke in it.
inline constexpr double kStrokeBox = 109.0;
inline constexpr double kStrokeWidth = 3.0;

// A point in the 109-unit box, y downwards.
struct StrokePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const StrokePoint&, const StrokePoint&) = default;
};

struct StrokeSegment {
  StrokePoint control1;
  StrokePoint control2;
  StrokePoint end;
  friend bool operator==(const StrokeSegment&, const StrokeSegment&) = default;
};

// One stroke as written: from its start through its cubic Bezier segments;
// its number is drawn with its baseline's left end at numberAt.
struct StrokePath {
  StrokePoint start;
  StrokePoint numberAt;
  std::vector<StrokeSegment> segments;
  friend bool operator==(const StrokePath&, const StrokePath&) = default;
};

// strokes.dat in memory. The whole file is checked when the table is made
// (every record walked to its end), so a cut, corrupted or hostile file is
// reported as damaged before anything is looked up; and every read is
// bounded by the bytes held as well. The program gives the table its own
// copy of the bytes (about 1.8 MB for the full data); it allocates nothing
// more until a lookup, which allocates only its result.
class StrokeTable : public DataFile {
 public:
  // No table: kMissing, finds nothing.
  StrokeTable() = default;
  // Takes the file's bytes (moved in: no second copy is made).
  explicit StrokeTable(std::string bytes) : StrokeTable(FileBytes(std::move(bytes))) {}
  explicit StrokeTable(FileBytes bytes);
  StrokeTable(StrokeTable&& other) noexcept = default;
  StrokeTable& operator=(StrokeTable&& other) noexcept = default;

  std::size_t Size() const { return Ok() ? Layout().entryCount : 0; }
  char32_t CodePointAt(std::size_t index) const;

  // The strokes of one character in writing order: a binary search over the
  // index, then its record decoded. Nothing for a character without an
  // entry or when the table is not kOk.
  std::optional<std::vector<StrokePath>> Find(char32_t codePoint) const;

 private:
  bool Validate() const;
};

}  // namespace core
