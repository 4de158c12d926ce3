// What the recogniser compares: a drawing (or a reference's strokes) moved
// and scaled into a unit box by its whole extent, keeping its aspect; each
// stroke reduced to a few points evenly spaced along it, which hold its
// shape, its direction and its place; and the whole drawing's map of where
// the ink runs in which direction, which knows nothing of stroke order or
// count and so ranks the references cheaply before the strokes are matched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/stroke_data.h"

namespace core {

struct InkPoint {
  float x;
  float y;
};  // pixels of the drawing area, any origin
using InkStroke = std::vector<InkPoint>;

// The most points kept of one drawn stroke: a stroke is reduced to a few
// points in the end anyway, and no drawing, however long, should cost more
// than a busy hand's.
inline constexpr std::size_t kMostPointsPerStroke = 512;

// A drawn stroke made fit to compare: its points that are finite, thinned
// evenly to about kMostPointsPerStroke (its last point kept); empty when no
// point is usable.
std::vector<StrokePoint> CleanStroke(const InkStroke& stroke);

// Points a stroke is reduced to: enough for a hook or a turn (し, 乙) to
// keep its corner.
inline constexpr std::size_t kShapePoints = 10;
// A shape's coordinates run from 0 to kShapeScale over the unit box.
inline constexpr int kShapeScale = 255;

struct ShapePoint {
  std::uint8_t x;
  std::uint8_t y;
  friend bool operator==(const ShapePoint&, const ShapePoint&) = default;
};
using StrokeShape = std::array<ShapePoint, kShapePoints>;

// The direction map: a grid of cells over the unit box, and in each the ink
// running in each of eight directions (y downwards, 0 rightwards, counted
// clockwise), each spread over its neighbouring cells and directions so that
// a small shift changes the map a little; the whole map sums to about
// kMapTotal.
inline constexpr std::size_t kMapCells = 4;
inline constexpr std::size_t kMapDirections = 8;
inline constexpr int kMapTotal = 512;
using DirectionMap = std::array<std::uint8_t, kMapCells * kMapCells * kMapDirections>;

struct InkFeatures {
  std::vector<StrokeShape> shapes;  // in the order drawn
  DirectionMap map{};
};

// The features of strokes given as polylines in any units, y downwards.
// Every stroke needs at least one point (a single point is a dot) and every
// coordinate must be finite; the caller cleans its input first.
InkFeatures DescribeInk(std::span<const std::vector<StrokePoint>> strokes);

// A reference's stroke as a polyline, its Bezier segments cut into a few
// equal steps each: KanjiVG's segments are short and gently bent, and a
// shape keeps only kShapePoints points of a stroke. `line`'s room is reused.
void ReferenceLine(const StrokePath& path, std::vector<StrokePoint>& line);

// The polyline as `count` points at equal distances along it (its ends
// included); a polyline of no length gives its first point `count` times.
std::vector<StrokePoint> ResampleEvenly(std::span<const StrokePoint> polyline, std::size_t count);

// Two strokes written as one: the first, the pen's way to the second's
// start, and the second, reduced to a shape again.
StrokeShape JoinShapes(const StrokeShape& first, const StrokeShape& second);

// The mean distance between the shapes' corresponding points, in units of
// the unit box.
float ShapeDistance(const StrokeShape& a, const StrokeShape& b);

// The two maps' difference: the sum of their cells' differences over
// kMapTotal (0 alike, 2 nothing in common).
float MapDistance(const DirectionMap& a, const DirectionMap& b);

}  // namespace core
