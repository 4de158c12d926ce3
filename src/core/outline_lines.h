#pragma once
// The lines that draw the outlines of a row of boxes, each stretch once:
// boxes side by side share an edge, and a box's edge along a longer one is
// part of it. One line per stretch is as many strokes of the pen as there
// are lines to see, not four a box.
#include <span>
#include <vector>

#include "core/sheet_layout.h"

namespace core {

// A line of pixels: at x = `at` from y = `from` to `to` (vertical), or at
// y = `at` from x = `from` to `to`; both ends included.
struct AxisLine {
  bool vertical = false;
  int at = 0;
  int from = 0;
  int to = 0;
  friend bool operator==(const AxisLine&, const AxisLine&) = default;
};

// The outlines of `boxes` (each edge's pixels included: left to right, top
// to bottom), every overlapping or touching stretch of one line as one
// line, in no particular order.
std::vector<AxisLine> OutlineLines(std::span<const SheetRectPx> boxes);

}  // namespace core
