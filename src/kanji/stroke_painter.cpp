/*
 * Draws smooth lines through functions of gdiplus.dll that are looked up by name at run time. A
 * session loads the library, fills a table of function pointers and starts GDI+; a painter borrows
 * that table and holds a graphics object on one DC, and each line makes and frees its own pen.
 * Failure is kept as state: a zero token or a null graphics pointer turns later calls into
 * nothing. The session must outlive its painters, which point into its table and need GDI+ running
 * when they delete their graphics object.
 */
#include "kanji/stroke_painter.h"

#include <objidl.h>
// objidl.h first: GDI+'s headers need IStream.
#include <gdiplus.h>

#include <type_traits>

namespace display {

// The functions of gdiplus.dll the painter calls, found by name.
struct GdiplusFunctions {
  decltype(&Gdiplus::GdiplusStartup) startup = nullptr;
  decltype(&Gdiplus::GdiplusShutdown) shutdown = nullptr;
  decltype(&Gdiplus::DllExports::GdipCreateFromHDC) createFromHdc = nullptr;
  decltype(&Gdiplus::DllExports::GdipDeleteGraphics) deleteGraphics = nullptr;
  decltype(&Gdiplus::DllExports::GdipSetSmoothingMode) setSmoothingMode = nullptr;
  decltype(&Gdiplus::DllExports::GdipSetPixelOffsetMode) setPixelOffsetMode = nullptr;
  decltype(&Gdiplus::DllExports::GdipCreatePen1) createPen = nullptr;
  decltype(&Gdiplus::DllExports::GdipDeletePen) deletePen = nullptr;
  decltype(&Gdiplus::DllExports::GdipSetPenLineCap197819) setPenLineCap = nullptr;
  decltype(&Gdiplus::DllExports::GdipSetPenLineJoin) setPenLineJoin = nullptr;
  decltype(&Gdiplus::DllExports::GdipDrawLines) drawLines = nullptr;

  // All or nothing: GDI+ is started only with a full table, so code that has seen Started() need
  // not test single pointers.
  bool Complete() const {
    return startup && shutdown && createFromHdc && deleteGraphics && setSmoothingMode && setPixelOffsetMode &&
           createPen && deletePen && setPenLineCap && setPenLineJoin && drawLines;
  }
};

namespace {

// F is deduced as a pointer to function, while the lookup wants the bare function type. The
// compiler cannot check `name` against that type, so each name must be paired with its own field.
template <typename F>
void Find(const forms::SystemLibrary& library, const char* name, F& function) {
  function = library.Function<std::remove_pointer_t<F>>(name);
}

Gdiplus::GpGraphics* AsGraphics(void* graphics) { return static_cast<Gdiplus::GpGraphics*>(graphics); }

Gdiplus::ARGB Opaque(COLORREF color) {
  // The channels change places: a COLORREF has red in its lowest byte, an ARGB has blue there.
  // RGB(255, 0, 0), which is 0x000000FF, becomes 0xFFFF0000.
  return 0xFF000000u | static_cast<Gdiplus::ARGB>(GetRValue(color)) << 16 |
         static_cast<Gdiplus::ARGB>(GetGValue(color)) << 8 | GetBValue(color);
}

}  // namespace

GdiplusSession::GdiplusSession() : library_(L"gdiplus.dll"), functions_(std::make_unique<GdiplusFunctions>()) {
  GdiplusFunctions& f = *functions_;
  Find(library_, "GdiplusStartup", f.startup);
  Find(library_, "GdiplusShutdown", f.shutdown);
  Find(library_, "GdipCreateFromHDC", f.createFromHdc);
  Find(library_, "GdipDeleteGraphics", f.deleteGraphics);
  Find(library_, "GdipSetSmoothingMode", f.setSmoothingMode);
  Find(library_, "GdipSetPixelOffsetMode", f.setPixelOffsetMode);
  Find(library_, "GdipCreatePen1", f.createPen);
  Find(library_, "GdipDeletePen", f.deletePen);
  Find(library_, "GdipSetPenLineCap197819", f.setPenLineCap);
  Find(library_, "GdipSetPenLineJoin", f.setPenLineJoin);
  Find(library_, "GdipDrawLines", f.drawLines);
  if (!f.Complete()) return;
  Gdiplus::GdiplusStartupInput input;
  // The token doubles as the sign of success, so a failed start must leave it zero.
  if (f.startup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  // This body runs before the members are destroyed, so the table and the library are still there
  // for the call.
  if (token_ != 0) functions_->shutdown(token_);
}

StrokePainter::StrokePainter(const GdiplusSession& session, HDC dc) {
  if (!session.Started()) return;
  const GdiplusFunctions& gp = session.Functions();
  Gdiplus::GpGraphics* graphics = nullptr;
  if (gp.createFromHdc(dc, &graphics) != Gdiplus::Ok) return;
  // Set only once the graphics object exists, and together with it: a non-null `graphics_` implies
  // a usable `gp_`.
  gp_ = &gp;
  graphics_ = graphics;
  gp.setSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
  gp.setPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
}

StrokePainter::~StrokePainter() {
  if (graphics_ != nullptr) gp_->deleteGraphics(AsGraphics(graphics_));
}

void StrokePainter::Line(const std::vector<PixelPoint>& points, float width, COLORREF color) {
  if (graphics_ == nullptr || points.empty()) return;
  Gdiplus::GpPen* pen = nullptr;
  if (gp_->createPen(Opaque(color), width, Gdiplus::UnitPixel, &pen) != Gdiplus::Ok) return;
  gp_->setPenLineCap(pen, Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
  gp_->setPenLineJoin(pen, Gdiplus::LineJoinRound);
  std::vector<Gdiplus::PointF> line;
  // One place to spare for the second point that a lone point gets below.
  line.reserve(points.size() + 1);
  for (const PixelPoint& p : points) line.emplace_back(p.x, p.y);
  // One point draws nothing; a hair's length more draws the round dot.
  if (line.size() == 1) line.emplace_back(points[0].x + 0.01f, points[0].y);
  gp_->drawLines(AsGraphics(graphics_), pen, line.data(), static_cast<INT>(line.size()));
  gp_->deletePen(pen);
}

}  // namespace display
