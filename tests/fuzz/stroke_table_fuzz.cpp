// Feeds arbitrary bytes to the strokes.dat reader as if they were the file
// beside the program. ASan catches any read past the bytes; the checks below
// catch a table that calls itself ok but does not behave as one: every
// indexed code point is found, in strictly ascending order, with at least
// one stroke of at least one segment, every point inside the limits the
// canvas can hold; and each stroke flattens and cuts as the canvas does it,
// within the bound of points a play is checked against first.
#include "core/stroke_data.h"
#include "core/stroke_geometry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "stroke table: %s\n", what);
  std::abort();
}

bool Inside(const core::StrokePoint& p) {
  constexpr double kLow = static_cast<double>(core::strokedat::kLowest) / core::strokedat::kSteps;
  constexpr double kHigh = static_cast<double>(core::strokedat::kHighest) / core::strokedat::kSteps;
  return p.x >= kLow && p.x <= kHigh && p.y >= kLow && p.y <= kHigh;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const core::StrokeTable table{std::string(reinterpret_cast<const char*>(data), size)};
  if (table.State() != core::KanjiDataState::kOk) {
    if (table.State() != core::KanjiDataState::kDamaged) Fail("a table made from bytes is neither ok nor damaged");
    if (table.Size() != 0 || table.Find(U'鬱') || !table.Attribution().empty()) Fail("a damaged table answers");
    return 0;
  }
  table.Attribution();
  for (std::size_t i = 0; i < table.Size(); ++i) {
    const char32_t codePoint = table.CodePointAt(i);
    if (i > 0 && codePoint <= table.CodePointAt(i - 1)) Fail("the index is not strictly ascending");
    const std::optional<std::vector<core::StrokePath>> strokes = table.Find(codePoint);
    if (!strokes || strokes->empty()) Fail("an indexed character has no strokes");
    // As the play and the sheet do: a character whose strokes could flatten
    // into more points than the bound is refused unflattened.
    const std::optional<std::vector<std::vector<core::StrokePoint>>> flat = core::FlattenCharacter(*strokes, 0.05);
    if (!flat) continue;
    if (flat->size() != strokes->size()) Fail("a stroke flattened into no line");
    std::size_t flattened = 0;
    for (std::size_t k = 0; k < strokes->size(); ++k) {
      const core::StrokePath& stroke = (*strokes)[k];
      if (stroke.segments.empty()) Fail("a stroke without segments");
      if (!Inside(stroke.start) || !Inside(stroke.numberAt)) Fail("a point outside the limits");
      for (const core::StrokeSegment& s : stroke.segments) {
        if (!Inside(s.control1) || !Inside(s.control2) || !Inside(s.end)) Fail("a point outside the limits");
      }
      const std::vector<core::StrokePoint>& line = (*flat)[k];
      if (line.size() < 1 + stroke.segments.size()) Fail("a segment flattened to nothing");
      flattened += line.size();
      if (flattened > core::kMostCharacterPoints) Fail("more points than the bound");
      const std::vector<core::StrokePoint> half = core::PolylinePrefix(line, 0.5);
      if (half.empty() || half.size() > line.size() + 1) Fail("a prefix longer than its line");
    }
  }
  return 0;
}
