#pragma once
// How a character's strokes are put on a device, shared by the canvas that
// plays them and the practice sheet that prints them: the 109-unit box
// scaled onto a square of pixels, and each stroke's number at its place.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "core/stroke_data.h"
#include "kanji/stroke_painter.h"

namespace display {

// The numbers' size in the box's units, as KanjiVG draws them.
inline constexpr double kStrokeNumberSize = 8.0;
// A flattened stroke strays at most this far from the curve, in pixels.
inline constexpr double kStrokeFlatteningPixels = 0.25;

// `points` of the box in the square `side` pixels wide whose corner is at
// (`left`, `top`).
std::vector<PixelPoint> StrokePixels(const std::vector<core::StrokePoint>& points, double left, double top,
                                     double side);

// Stroke `number`'s number at its place in that square, in the DC's font,
// colour and text alignment (the place is the baseline's left end).
void DrawStrokeNumber(HDC dc, core::StrokePoint numberAt, std::size_t number, double left, double top, double side);

}  // namespace display
