#pragma once
// Antialiased lines with round caps and joins on a device context, through
// GDI+'s flat API (a part of Windows since XP; GDI draws no antialiased
// lines). A session per canvas loads GDI+ at the canvas's first play (most
// runs of the program never draw a stroke, and gdiplus.dll with what it
// loads would cost each start time and memory), starts it, and shuts it
// down and lets it go with the canvas.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/system_library.h"

namespace display {

struct PixelPoint {
  float x = 0;
  float y = 0;
};

struct GdiplusFunctions;

class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  // GDI+ loaded, every function found, and started.
  bool Started() const { return token_ != 0; }
  const GdiplusFunctions& Functions() const { return *functions_; }

 private:
  forms::SystemLibrary library_;
  std::unique_ptr<GdiplusFunctions> functions_;
  ULONG_PTR token_ = 0;
};

// Draws on `dc` while it lives; nothing when GDI+ is not started or could
// not take the DC.
class StrokePainter {
 public:
  StrokePainter(const GdiplusSession& session, HDC dc);
  ~StrokePainter();
  StrokePainter(const StrokePainter&) = delete;
  StrokePainter& operator=(const StrokePainter&) = delete;

  // A line through `points` (a dot for one point), `width` pixels wide.
  void Line(const std::vector<PixelPoint>& points, float width, COLORREF color);

 private:
  const GdiplusFunctions* gp_ = nullptr;
  void* graphics_ = nullptr;  // GpGraphics, kept out of the header
};

}  // namespace display
