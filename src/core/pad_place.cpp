/*
 * Chooses a window's bounds, either from a stored place or beside another window. A stored place
 * that passes the checks is handed to FitStoredBounds with the monitors and limits. Otherwise the
 * default size is cut to the work area and tried to the right of the display, then to its left,
 * then in the middle.
 */
#include "core/pad_place.h"

#include <algorithm>

namespace core {
namespace {

// Widened before subtracting, as two far-apart 32-bit edges can differ by more than 32 bits hold.
std::int64_t Extent(std::int32_t begin, std::int32_t end) { return static_cast<std::int64_t>(end) - begin; }

bool Usable(const StoredPlace& stored, std::span<const MonitorArea> monitors, const WindowSizeLimits& limits) {
  if (stored.left == kNoPlace || stored.top == kNoPlace) return false;
  // The floor of 1 turns down a missing size, read as 0, even where the limits set no minimum.
  if (stored.width < std::max(limits.minWidth, 1) || stored.height < std::max(limits.minHeight, 1)) return false;
  // Larger than every screen: no one made it so by hand on this machine.
  for (const MonitorArea& area : monitors) {
    if (stored.width <= Extent(area.monitor.left, area.monitor.right) &&
        stored.height <= Extent(area.monitor.top, area.monitor.bottom)) {
      return true;
    }
  }
  // With no monitors listed there is nothing to measure against, so the size is accepted.
  return monitors.empty();
}

std::int32_t Centre(std::int32_t begin, std::int32_t end, std::int32_t extent) {
  return static_cast<std::int32_t>(begin + (Extent(begin, end) - extent) / 2);
}

}  // namespace

WindowBounds PlacePad(const StoredPlace& stored, std::span<const MonitorArea> monitors,
                      const WindowSizeLimits& limits, std::int32_t defaultWidth, std::int32_t defaultHeight,
                      const ScreenRect& home, const ScreenRect& display) {
  if (Usable(stored, monitors, limits)) {
    return FitStoredBounds(stored.width, stored.height, stored.left, stored.top, monitors, limits);
  }
  // At least 1 pixel, even in an empty work area; the inner max also keeps the clamp's bounds in
  // order.
  const auto room = [](std::int32_t wanted, std::int64_t extent) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 1, std::max<std::int64_t>(extent, 1)));
  };
  const std::int32_t width = room(defaultWidth, Extent(home.left, home.right));
  const std::int32_t height = room(defaultHeight, Extent(home.top, home.bottom));
  // Level with the display's top, within the work area.
  const std::int64_t top =
      std::clamp<std::int64_t>(display.top, home.top, std::max<std::int64_t>(home.top, std::int64_t{home.bottom} - height));
  // The second test keeps the pad from starting left of the work area when the display lies wholly
  // outside it. In a work area 0 to 1920 wide, a display from 900 to 1700 leaves no room for 400
  // on the right (2100), so the pad goes left, at 500.
  if (std::int64_t{display.right} + width <= home.right && display.right >= home.left) {
    return WindowBounds{display.right, static_cast<std::int32_t>(top), width, height};
  }
  if (std::int64_t{display.left} - width >= home.left && display.left <= home.right) {
    return WindowBounds{static_cast<std::int32_t>(std::int64_t{display.left} - width), static_cast<std::int32_t>(top),
                        width, height};
  }
  return WindowBounds{Centre(home.left, home.right, width), Centre(home.top, home.bottom, height), width, height};
}

}  // namespace core
