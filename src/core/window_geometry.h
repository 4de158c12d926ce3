#pragma once
// Where the display window goes, from the position and size kept in set.ini.
// Those are any 32-bit values a hand-edited or damaged file can hold, so the
// window's edges are worked out in 64 bits: left + width overflows an int.
#include <cstdint>
#include <limits>
#include <span>

namespace core {

// A rectangle in screen pixels as Windows gives it: right and bottom are
// just outside it.
struct ScreenRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

struct MonitorArea {
  ScreenRect monitor;  // the whole monitor
  ScreenRect work;     // less the task bar and other docked bars
};

// The smallest and largest window size the system makes: a size stored
// outside them is applied as stored, and the system then brings the window
// to within them, so that is the rectangle the window will really cover.
struct WindowSizeLimits {
  std::int32_t minWidth = 1;
  std::int32_t minHeight = 1;
  std::int32_t maxWidth = std::numeric_limits<std::int32_t>::max();
  std::int32_t maxHeight = std::numeric_limits<std::int32_t>::max();
};

// What to apply to the window: its left, top, width and height.
struct WindowBounds {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
  bool operator==(const WindowBounds&) const = default;
};

// The stored geometry (in the order set.ini's keys are read: Size/X, Size/Y,
// Pos/X, Pos/Y), brought back onto the screen where it lies wholly outside
// every monitor (one since unplugged, or a position no screen reaches): then
// it moves, keeping its size, onto the work area of the nearest monitor, as
// far as the work area's left and top edges when it is larger than that.
// A window only partly off screen is left where it is. The size comes back
// as stored. With no monitor, everything comes back as stored.
WindowBounds FitStoredBounds(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                             std::span<const MonitorArea> monitors, const WindowSizeLimits& limits = {});

}  // namespace core
