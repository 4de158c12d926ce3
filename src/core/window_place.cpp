/*
 * Chooses a window's rectangle in one of two ways. A stored place that passes Usable goes to
 * FitStoredBounds, which may move it but keeps its size. Otherwise the fallback size is cut to the
 * home work area and put right of the neighbour, left of it, or in the middle. Edges are worked
 * out in 64 bits, since their sums and differences can overflow an int32.
 */
#include "core/window_place.h"

#include <algorithm>

namespace core {
namespace {

std::int64_t Extent(std::int32_t begin, std::int32_t end) { return static_cast<std::int64_t>(end) - begin; }

bool Usable(const StoredPlace& stored, std::span<const MonitorArea> monitors, const WindowSizeLimits& limits) {
  if (stored.left == kNoPlace || stored.top == kNoPlace) return false;
  // The floor of 1 refuses a zero size even where the limits would allow it.
  if (stored.width < std::max(limits.minWidth, 1) || stored.height < std::max(limits.minHeight, 1)) return false;
  // Larger than every screen: no one made it so by hand on this machine.
  for (const MonitorArea& area : monitors) {
    if (stored.width <= Extent(area.monitor.left, area.monitor.right) &&
        stored.height <= Extent(area.monitor.top, area.monitor.bottom)) {
      return true;
    }
  }
  // Without monitors there is no screen to compare with, so the size passes.
  return monitors.empty();
}

// An extent of 400 between 0 and 1000 starts at 300.
std::int32_t Centre(std::int32_t begin, std::int32_t end, std::int32_t extent) {
  return static_cast<std::int32_t>(begin + (Extent(begin, end) - extent) / 2);
}

}  // namespace

WindowBounds PlaceWindow(const StoredPlace& stored, std::span<const MonitorArea> monitors,
                         const WindowSizeLimits& limits, const DefaultPlace& fallback) {
  if (Usable(stored, monitors, limits)) {
    return FitStoredBounds(stored.width, stored.height, stored.left, stored.top, monitors, limits);
  }
  const ScreenRect& home = fallback.home;
  // The inner max keeps clamp's upper bound from falling below its lower one when the work area is
  // empty.
  const auto room = [](std::int32_t wanted, std::int64_t extent) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 1, std::max<std::int64_t>(extent, 1)));
  };
  const std::int32_t width = room(fallback.width, Extent(home.left, home.right));
  const std::int32_t height = room(fallback.height, Extent(home.top, home.bottom));
  if (fallback.beside) {
    // With home from 0 to 1000 and a height of 400, a top of 800 becomes 600.
    const ScreenRect& beside = *fallback.beside;
    // Level with its top, within the work area.
    const std::int64_t top = std::clamp<std::int64_t>(beside.top, home.top,
                                                      std::max<std::int64_t>(home.top, std::int64_t{home.bottom} - height));
    // The second test rejects a neighbour lying wholly left of home, beside which the window would
    // start outside it.
    if (std::int64_t{beside.right} + width <= home.right && beside.right >= home.left) {
      return WindowBounds{beside.right, static_cast<std::int32_t>(top), width, height};
    }
    if (std::int64_t{beside.left} - width >= home.left && beside.left <= home.right) {
      return WindowBounds{static_cast<std::int32_t>(std::int64_t{beside.left} - width), static_cast<std::int32_t>(top),
                          width, height};
    }
  }
  return WindowBounds{Centre(home.left, home.right, width), Centre(home.top, home.bottom, height), width, height};
}

}  // namespace core
