#include "core/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace core {
namespace {

// Edges in 64 bits: an int32 position plus an int32 size always fits.
struct Span64 {
  std::int64_t begin;
  std::int64_t end;
};

// The extent the window will have: the stored size within the system's
// limits, and never less than one pixel, so that even a window stored with
// no size has a place to be found on or off the screen.
std::int64_t ShownExtent(std::int32_t stored, std::int32_t smallest, std::int32_t largest) {
  const std::int64_t lower = std::max<std::int64_t>(smallest, 1);
  const std::int64_t upper = std::max<std::int64_t>(largest, lower);
  return std::clamp<std::int64_t>(stored, lower, upper);
}

bool Overlap(Span64 window, std::int32_t begin, std::int32_t end) { return window.begin < end && begin < window.end; }

// How far apart the window and a monitor are along one axis; 0 where they
// overlap on it.
double Gap(Span64 window, std::int32_t begin, std::int32_t end) {
  if (window.end <= begin) return static_cast<double>(begin - window.end);
  if (end <= window.begin) return static_cast<double>(window.begin - end);
  return 0;
}

// The window's new start on one axis: inside [begin, end) where it fits, at
// `begin` where it is wider than that. Between begin and the stored start, so
// it is an int32 again.
std::int32_t Place(std::int32_t stored, std::int64_t extent, std::int32_t begin, std::int32_t end) {
  const std::int64_t start = std::max<std::int64_t>(begin, std::min<std::int64_t>(stored, end - extent));
  return static_cast<std::int32_t>(start);
}

}  // namespace

WindowBounds FitStoredBounds(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                             std::span<const MonitorArea> monitors, const WindowSizeLimits& limits) {
  const WindowBounds stored{left, top, width, height};
  const std::int64_t shownWidth = ShownExtent(width, limits.minWidth, limits.maxWidth);
  const std::int64_t shownHeight = ShownExtent(height, limits.minHeight, limits.maxHeight);
  const Span64 horizontal{left, left + shownWidth};
  const Span64 vertical{top, top + shownHeight};

  const MonitorArea* nearest = nullptr;
  double nearestDistance = 0;
  for (const MonitorArea& area : monitors) {
    const ScreenRect& m = area.monitor;
    if (Overlap(horizontal, m.left, m.right) && Overlap(vertical, m.top, m.bottom)) return stored;
    const double dx = Gap(horizontal, m.left, m.right);
    const double dy = Gap(vertical, m.top, m.bottom);
    const double distance = dx * dx + dy * dy;
    if (!nearest || distance < nearestDistance) {
      nearest = &area;
      nearestDistance = distance;
    }
  }
  if (!nearest) return stored;
  const ScreenRect& work = nearest->work;
  return WindowBounds{Place(left, shownWidth, work.left, work.right), Place(top, shownHeight, work.top, work.bottom),
                      width, height};
}

}  // namespace core
