// A stroke's path as the canvas draws it: its cubic Bezier segments
// flattened into a polyline close enough to the curve that no pixel shows
// the difference, and the part of that polyline a growing stroke has drawn.
#pragma once

#include <cstddef>
#include <vector>

#include "core/stroke_data.h"

namespace core {

// The stroke as a polyline from its start to its end, no point of the curve
// further than `tolerance` (in the box's units) from it. Each segment gets
// the fewest equal steps in its parameter that keep within the tolerance,
// from the bound on a cubic's second derivative: a chord over a step h
// strays at most h^2/8 * max|B''|, and |B''| <= 6 * the larger of the
// control polygon's second differences.
std::vector<StrokePoint> FlattenStroke(const StrokePath& stroke, double tolerance);

// The most points FlattenStroke makes of `stroke` at any tolerance.
std::size_t MostFlattenedPoints(const StrokePath& stroke);

// The most points one play may flatten its strokes into, at any size. The
// heaviest characters of the data take a few thousand at the most; a
// damaged or crafted strokes.dat, whose segments are 12 bytes each, could
// otherwise ask for hundreds of millions.
inline constexpr std::size_t kMostPlayPoints = std::size_t{1} << 18;

// The polyline's length.
double PolylineLength(const std::vector<StrokePoint>& polyline);

// The start of `polyline` covering `fraction` (0 to 1) of its length: the
// points passed and one more where the cut falls. A fraction of 0 leaves
// the first point alone (a round dot once drawn with round caps), 1 or more
// the whole line.
std::vector<StrokePoint> PolylinePrefix(const std::vector<StrokePoint>& polyline, double fraction);

}  // namespace core
