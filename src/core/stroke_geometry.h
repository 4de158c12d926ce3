// A stroke's path as the canvas draws it: its cubic Bezier segments
// flattened into a polyline close enough to the curve that no pixel shows
// the difference, and the part of that polyline a growing stroke has drawn.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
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

// The most points one character's strokes may flatten into, at any
// tolerance. The heaviest characters of the data take a few thousand at the
// most; a damaged or crafted strokes.dat (255 strokes of 255 segments, each
// segment 12 bytes) could otherwise ask for sixteen million, at every box a
// sheet prints. Whatever draws strokes flattens them through
// FlattenCharacter, and refuses a character beyond the bound as damaged
// data.
inline constexpr std::size_t kMostCharacterPoints = std::size_t{1} << 16;

// Whether `strokes` flatten into at most kMostCharacterPoints at any tolerance.
bool FlattensWithinBound(std::span<const StrokePath> strokes);

// Each of `strokes` flattened (FlattenStroke); nothing when they could
// flatten into more than kMostCharacterPoints.
std::optional<std::vector<std::vector<StrokePoint>>> FlattenCharacter(std::span<const StrokePath> strokes,
                                                                      double tolerance);

// The polyline's length.
double PolylineLength(const std::vector<StrokePoint>& polyline);

// The start of `polyline` covering `fraction` (0 to 1) of its length: the
// points passed and one more where the cut falls. A fraction of 0 leaves
// the first point alone (a round dot once drawn with round caps), 1 or more
// the whole line.
std::vector<StrokePoint> PolylinePrefix(const std::vector<StrokePoint>& polyline, double fraction);

}  // namespace core
