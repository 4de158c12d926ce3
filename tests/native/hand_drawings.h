// Drawings a person might make of a character, made from its strokes in
// strokes.dat: neatly (the strokes only sampled along their paths), hastily
// (the whole turned a few degrees, its width and height scaled apart,
// sheared, each stroke shifted a little, every point jittered, the points
// spaced unevenly as mouse events are) and out of order (hasty, with two
// strokes swapped). The recogniser's tests and its accuracy benchmark share
// them. Seeded: the same seed gives the same drawing everywhere.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "core/stroke_data.h"
#include "core/stroke_geometry.h"

namespace handdrawn {

enum class Hand { kNeat, kHasty, kMisordered };

// Uniform in [low, high), from the generator's raw output only, so the
// figures do not depend on a library's distributions.
inline double Uniform(std::mt19937& random, double low, double high) {
  return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
}

// The drawing of `strokes` on a canvas of `canvas` pixels.
inline std::vector<core::InkStroke> Draw(const std::vector<core::StrokePath>& strokes, Hand hand, std::uint32_t seed,
                                         double canvas = 300) {
  std::mt19937 random(seed);
  const bool hasty = hand != Hand::kNeat;
  const double turn = hasty ? Uniform(random, -6, 6) * std::numbers::pi / 180 : 0;
  const double scaleX = hasty ? Uniform(random, 0.85, 1.15) : 1;
  const double scaleY = hasty ? Uniform(random, 0.85, 1.15) : 1;
  const double shear = hasty ? Uniform(random, -0.12, 0.12) : 0;
  const double unit = canvas / core::kStrokeBox;
  std::vector<core::InkStroke> drawing;
  for (const core::StrokePath& path : strokes) {
    const std::vector<core::StrokePoint> line = core::FlattenStroke(path, 0.2);
    const double shiftX = hasty ? Uniform(random, -0.025, 0.025) * canvas : 0;
    const double shiftY = hasty ? Uniform(random, -0.025, 0.025) * canvas : 0;
    auto place = [&](const core::StrokePoint& p) {
      // About the box's middle, so the turn and the scaling keep it on the canvas.
      const double x = (p.x - core::kStrokeBox / 2) * unit;
      const double y = (p.y - core::kStrokeBox / 2) * unit;
      const double sx = (x + shear * y) * scaleX;
      const double sy = y * scaleY;
      const double rx = sx * std::cos(turn) - sy * std::sin(turn);
      const double ry = sx * std::sin(turn) + sy * std::cos(turn);
      const double jitter = hasty ? 0.004 * canvas : 0;
      return core::InkPoint{static_cast<float>(rx + canvas / 2 + shiftX + Uniform(random, -jitter, jitter)),
                            static_cast<float>(ry + canvas / 2 + shiftY + Uniform(random, -jitter, jitter))};
    };
    // Walk the path in steps: even for a neat hand, as a mouse moved slowly
    // reports, uneven for a hasty one.
    core::InkStroke stroke{place(line.front())};
    const double length = core::PolylineLength(line);
    double walked = 0;
    std::size_t at = 1;
    double before = 0;  // the path's length up to line[at - 1]
    while (length > 0) {
      walked += (hasty ? Uniform(random, 0.004, 0.045) : 0.012) * canvas / unit;
      if (walked >= length) break;
      while (at < line.size()) {
        const double piece = std::hypot(line[at].x - line[at - 1].x, line[at].y - line[at - 1].y);
        if (before + piece >= walked) break;
        before += piece;
        ++at;
      }
      if (at >= line.size()) break;
      const double piece = std::hypot(line[at].x - line[at - 1].x, line[at].y - line[at - 1].y);
      const double t = piece > 0 ? (walked - before) / piece : 0;
      stroke.push_back(place({line[at - 1].x + t * (line[at].x - line[at - 1].x),
                              line[at - 1].y + t * (line[at].y - line[at - 1].y)}));
    }
    if (length > 0) stroke.push_back(place(line.back()));
    drawing.push_back(std::move(stroke));
  }
  if (hand == Hand::kMisordered && drawing.size() >= 2) {
    const std::size_t a = random() % drawing.size();
    std::size_t b = random() % (drawing.size() - 1);
    if (b >= a) ++b;
    std::swap(drawing[a], drawing[b]);
  }
  return drawing;
}

}  // namespace handdrawn
