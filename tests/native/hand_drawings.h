// Drawings a person might make of a character, made from its strokes in
// strokes.dat: neatly (the strokes only sampled along their paths), hastily
// (the whole turned a few degrees, its width and height scaled apart,
// sheared, each stroke shifted a little, every point jittered, the points
// spaced unevenly as mouse events are), out of order (hasty, with two
// strokes swapped) and roughly (hasty, and each stroke on its own turned,
// scaled and its ends cut short, as a hand that has not learnt the
// proportions draws: shapes further from the references' own than any of
// the others). The recogniser's tests and its accuracy benchmark share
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

enum class Hand { kNeat, kHasty, kMisordered, kRough };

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
    // A rough hand's stroke: about its own middle, turned and scaled; and
    // started late and ended early.
    const bool rough = hand == Hand::kRough;
    const double ownTurn = rough ? Uniform(random, -9, 9) * std::numbers::pi / 180 : 0;
    const double ownScale = rough ? Uniform(random, 0.8, 1.2) : 1;
    const double cutStart = rough ? Uniform(random, 0, 0.1) : 0;
    const double cutEnd = rough ? Uniform(random, 0, 0.1) : 0;
    double middleX = 0, middleY = 0;
    for (const core::StrokePoint& p : line) {
      middleX += p.x / static_cast<double>(line.size());
      middleY += p.y / static_cast<double>(line.size());
    }
    auto place = [&](const core::StrokePoint& original) {
      const double ox = (original.x - middleX) * ownScale, oy = (original.y - middleY) * ownScale;
      const core::StrokePoint p{middleX + ox * std::cos(ownTurn) - oy * std::sin(ownTurn),
                                middleY + ox * std::sin(ownTurn) + oy * std::cos(ownTurn)};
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
    const double length = core::PolylineLength(line);
    const double last = length * (1 - cutEnd);
    double walked = length * cutStart;
    core::InkStroke stroke;
    std::size_t at = 1;
    double before = 0;  // the path's length up to line[at - 1]
    while (length > 0) {
      if (walked >= last) break;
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
      walked += (hasty ? Uniform(random, 0.004, 0.045) : 0.012) * canvas / unit;
    }
    if (stroke.empty()) stroke.push_back(place(line.front()));
    if (length > 0 && cutEnd == 0) stroke.push_back(place(line.back()));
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
