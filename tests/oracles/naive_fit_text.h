// The fitting font size found the plain way: every size from the height
// rule's downwards is measured until one fits. The tests check
// core::FitTextPoints against it, and the benchmark counts the measurements
// each one makes. Not part of the program.
#pragma once

#include <string_view>

#include "core/fit_text.h"
#include "core/font_size.h"

namespace naive {

inline int FitTextPoints(std::u16string_view text, int clientWidth, int clientHeight, int dpi,
                         const core::TextWidthAtPoints& measure) {
  const int heightPoints = core::FontPointsForClientHeight(clientHeight, dpi);
  if (heightPoints <= 0 || text.empty()) return heightPoints;
  for (int points = heightPoints; points >= 1; --points) {
    if (measure(text, points) <= clientWidth) return points;
  }
  return 1;
}

}  // namespace naive
