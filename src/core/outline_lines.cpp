#include "core/outline_lines.h"

#include <algorithm>

namespace core {

std::vector<AxisLine> OutlineLines(std::span<const SheetRectPx> boxes) {
  std::vector<AxisLine> lines;
  // No line in `lines` touches another of its kind and place; each edge
  // takes in every one it touches.
  const auto add = [&lines](AxisLine edge) {
    for (auto line = lines.begin(); line != lines.end();) {
      if (line->vertical == edge.vertical && line->at == edge.at && line->from <= edge.to + 1 &&
          edge.from <= line->to + 1) {
        edge.from = std::min(edge.from, line->from);
        edge.to = std::max(edge.to, line->to);
        line = lines.erase(line);
      } else {
        ++line;
      }
    }
    lines.push_back(edge);
  };
  for (const SheetRectPx& box : boxes) {
    add({false, box.top, box.left, box.right});
    add({false, box.bottom, box.left, box.right});
    add({true, box.left, box.top, box.bottom});
    add({true, box.right, box.top, box.bottom});
  }
  return lines;
}

}  // namespace core
