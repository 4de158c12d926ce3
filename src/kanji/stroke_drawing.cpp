/*
 * Maps points of the strokes' design box onto a square of device pixels. A stroke's number goes
 * through the same mapping as a one-point list, so numbers keep their place beside the strokes at
 * any size.
 */
#include "kanji/stroke_drawing.h"

#include <cmath>
#include <string>

#include "core/integer_text.h"
#include "forms/code_page.h"

namespace display {

std::vector<PixelPoint> StrokePixels(const std::vector<core::StrokePoint>& points, double left, double top,
                                     double side) {
  // One factor serves both axes: a side of 218 over the 109-unit box gives 2, so x = 10 with left
  // = 5 lands at 25.
  const double scale = side / core::kStrokeBox;
  std::vector<PixelPoint> pixels;
  pixels.reserve(points.size());
  for (const core::StrokePoint& p : points) {
    pixels.push_back({static_cast<float>(left + p.x * scale), static_cast<float>(top + p.y * scale)});
  }
  return pixels;
}

void DrawStrokeNumber(HDC dc, core::StrokePoint numberAt, std::size_t number, double left, double top, double side) {
  const std::vector<PixelPoint> place = StrokePixels({numberAt}, left, top, side);
  const std::wstring text = forms::FromU16(core::DecimalText(number));
  TextOutW(dc, static_cast<int>(std::lround(place[0].x)), static_cast<int>(std::lround(place[0].y)), text.c_str(),
           static_cast<int>(text.size()));
}

}  // namespace display
