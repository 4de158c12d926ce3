#include "kanji/stroke_painter.h"

#include <objidl.h>
// objidl.h first: GDI+'s headers need IStream.
#include <gdiplus.h>

namespace display {
namespace {

namespace gp = Gdiplus::DllExports;

Gdiplus::GpGraphics* AsGraphics(void* graphics) { return static_cast<Gdiplus::GpGraphics*>(graphics); }

Gdiplus::ARGB Opaque(COLORREF color) {
  return 0xFF000000u | static_cast<Gdiplus::ARGB>(GetRValue(color)) << 16 |
         static_cast<Gdiplus::ARGB>(GetGValue(color)) << 8 | GetBValue(color);
}

}  // namespace

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

StrokePainter::StrokePainter(HDC dc) {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gp::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) return;
  graphics_ = graphics;
  gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
  gp::GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
}

StrokePainter::~StrokePainter() {
  if (graphics_ != nullptr) gp::GdipDeleteGraphics(AsGraphics(graphics_));
}

void StrokePainter::Line(const std::vector<PixelPoint>& points, float width, COLORREF color) {
  if (graphics_ == nullptr || points.empty()) return;
  Gdiplus::GpPen* pen = nullptr;
  if (gp::GdipCreatePen1(Opaque(color), width, Gdiplus::UnitPixel, &pen) != Gdiplus::Ok) return;
  gp::GdipSetPenLineCap197819(pen, Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
  gp::GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound);
  std::vector<Gdiplus::PointF> line;
  line.reserve(points.size() + 1);
  for (const PixelPoint& p : points) line.emplace_back(p.x, p.y);
  // One point draws nothing; a hair's length more draws the round dot.
  if (line.size() == 1) line.emplace_back(points[0].x + 0.01f, points[0].y);
  gp::GdipDrawLines(AsGraphics(graphics_), pen, line.data(), static_cast<INT>(line.size()));
  gp::GdipDeletePen(pen);
}

}  // namespace display
