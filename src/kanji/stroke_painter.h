#pragma once
// Antialiased lines with round caps and joins on a device context, through
// GDI+'s flat API (a part of Windows since XP; GDI draws no antialiased
// lines). A session per canvas starts GDI+ and shuts it down with it.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace display {

struct PixelPoint {
  float x = 0;
  float y = 0;
};

class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool Started() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

// Draws on `dc` while it lives; nothing when GDI+ could not take the DC.
class StrokePainter {
 public:
  explicit StrokePainter(HDC dc);
  ~StrokePainter();
  StrokePainter(const StrokePainter&) = delete;
  StrokePainter& operator=(const StrokePainter&) = delete;

  // A line through `points` (a dot for one point), `width` pixels wide.
  void Line(const std::vector<PixelPoint>& points, float width, COLORREF color);

 private:
  void* graphics_ = nullptr;  // GpGraphics, kept out of the header
};

}  // namespace display
