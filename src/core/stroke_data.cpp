/*
 * Checks the bytes of a stroke table and decodes single characters from it. The constructor has
 * Validate walk every record through ReadRecord without storing anything; Find later runs the same
 * ReadRecord on one record, this time filling the strokes. RecordReader keeps the position in the
 * records, while ReadRecord keeps the pen position that the stored differences build on.
 */
#include "core/stroke_data.h"

#include <algorithm>
#include <utility>

#include "core/data_bytes.h"

namespace core {
namespace {

using namespace strokedat;
// The header ReadDataLayout reads.
static_assert(kHeaderSize == kFormat.HeaderSize() && kRecordsSizeAt == kHeaderSize - 4);

// Walks one record, checking as it goes; the same walk validates the file
// and decodes a character, so what was checked is what is read.
class RecordReader {
 public:
  RecordReader(std::string_view records, std::size_t at) : records_(records), at_(at) {}

  std::size_t At() const { return at_; }

  // Fails at the end of the records and also on a zero, so a character without strokes or a stroke
  // without segments counts as damage.
  bool Count(std::size_t& count) {
    if (at_ >= records_.size()) return false;
    count = ByteAt(records_, at_++);
    return count > 0;
  }

  // The next point, the difference from `from`.
  bool Point(int fromX, int fromY, int& x, int& y) { return Coordinate(fromX, x) && Coordinate(fromY, y); }

 private:
  // Low seven bits come first, and a set top bit means another byte follows. Bytes 0x90 0x03 give
  // 16 + (3 << 7) = 400, which is even and so means +200 steps, or 25 units; 401 would mean -201.
  bool Coordinate(int from, int& value) {
    std::uint32_t zigzag = 0;
    for (int k = 0;; ++k) {
      // A third byte that still asks for another ends the read here, so the shift never passes 14
      // and the value stays within 21 bits.
      if (k == kMaxNumberBytes || at_ >= records_.size()) return false;
      const unsigned byte = ByteAt(records_, at_++);
      zigzag |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * k);
      if ((byte & 0x80) == 0) break;
    }
    const int difference = (zigzag & 1) != 0 ? -static_cast<int>(zigzag >> 1) - 1 : static_cast<int>(zigzag >> 1);
    value = from + difference;
    // The range applies to the resulting position, not to the difference. As each accepted point
    // becomes the next base, the sum above stays far from overflowing an int.
    return value >= kLowest && value <= kHighest;
  }

  std::string_view records_;
  std::size_t at_;
};

StrokePoint ToBox(int x, int y) { return {static_cast<double>(x) / kSteps, static_cast<double>(y) / kSteps}; }

// Reads the record at `at`; fills `strokes` when given. Returns where the
// record ends, or nothing when it is damaged.
std::optional<std::size_t> ReadRecord(std::string_view records, std::size_t at, std::vector<StrokePath>* strokes) {
  RecordReader reader(records, at);
  std::size_t strokeCount = 0;
  if (!reader.Count(strokeCount)) return std::nullopt;
  if (strokes != nullptr) strokes->reserve(strokeCount);
  // Declared outside the loop because a stroke's start is counted from the previous stroke's end.
  int penX = 0, penY = 0;
  for (std::size_t s = 0; s < strokeCount; ++s) {
    std::size_t segmentCount = 0;
    int startX = 0, startY = 0, numberX = 0, numberY = 0;
    if (!reader.Count(segmentCount) || !reader.Point(penX, penY, startX, startY) ||
        !reader.Point(startX, startY, numberX, numberY)) {
      return std::nullopt;
    }
    StrokePath* path = nullptr;
    if (strokes != nullptr) {
      path = &strokes->emplace_back();
      path->start = ToBox(startX, startY);
      path->numberAt = ToBox(numberX, numberY);
      path->segments.reserve(segmentCount);
    }
    // The pen goes to the start and not to the number's place, since the first control point is
    // counted from the start.
    penX = startX;
    penY = startY;
    for (std::size_t g = 0; g < segmentCount; ++g) {
      int points[6];
      for (int p = 0; p < 3; ++p) {
        if (!reader.Point(penX, penY, points[2 * p], points[2 * p + 1])) return std::nullopt;
        penX = points[2 * p];
        penY = points[2 * p + 1];
      }
      if (path != nullptr) {
        path->segments.push_back(
            {ToBox(points[0], points[1]), ToBox(points[2], points[3]), ToBox(points[4], points[5])});
      }
    }
  }
  return reader.At();
}

}  // namespace

// Validate reads through the layout and the index, so it runs only when the base class has
// accepted the bytes.
StrokeTable::StrokeTable(FileBytes bytes) : DataFile(std::move(bytes), kFormat) { Settle(Ok() && Validate()); }

bool StrokeTable::Validate() const {
  const std::string_view records = Records();
  std::size_t expectedAt = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < Layout().entryCount; ++i) {
    const std::uint32_t codePoint = IndexField(i, 0);
    const std::uint32_t at = IndexField(i, 1);
    // Strictly rising code points rule out duplicates and make Find's binary search valid. Each
    // offset must equal the end of the record before, so records can neither overlap nor leave
    // gaps.
    if (!IsScalarValue(codePoint) || (i > 0 && codePoint <= previous) || at != expectedAt) return false;
    previous = codePoint;
    const std::optional<std::size_t> end = ReadRecord(records, at, nullptr);
    if (!end) return false;
    expectedAt = *end;
  }
  // Bytes left over after the last record are damage too; with no entries, the records must be
  // empty.
  return expectedAt == records.size();
}

char32_t StrokeTable::CodePointAt(std::size_t index) const { return Ok() ? IndexField(index, 0) : 0; }

std::optional<std::vector<StrokePath>> StrokeTable::Find(char32_t codePoint) const {
  if (!Ok()) return std::nullopt;
  const std::size_t low = LowerBound(Layout().entryCount, [this](std::size_t i) { return CodePointAt(i); }, codePoint);
  // The end is tested first, as a code point above all entries gives an index past the last one.
  if (low == Layout().entryCount || CodePointAt(low) != codePoint) return std::nullopt;
  std::vector<StrokePath> strokes;
  if (!ReadRecord(Records(), IndexField(low, 1), &strokes)) return std::nullopt;
  return strokes;
}

}  // namespace core
