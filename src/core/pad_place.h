#pragma once
// Where the handwriting pad goes when it shows: the place and size set.ini
// keeps for it ([Draw]), brought onto a screen as the display window's are;
// or, when it keeps none or what it keeps cannot be a window (no size, a
// size larger than every screen, a value that is no number), a default
// size beside the display window (to its right, else to its left, within
// the work area it is on), so that what is chosen is seen going in; in the
// middle of that work area when neither side has the room.
#include <cstdint>
#include <limits>
#include <span>

#include "core/window_geometry.h"

namespace core {

// What [Draw] holds, as read; kNoPlace where a position is missing or
// unreadable (a size then reads as 0).
inline constexpr std::int32_t kNoPlace = std::numeric_limits<std::int32_t>::min();
struct StoredPlace {
  std::int32_t left = kNoPlace;
  std::int32_t top = kNoPlace;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// `defaultWidth`/`defaultHeight`: the pad's size where nothing usable is
// kept (made smaller to fit `home`, the work area the display is on);
// `display`: the display window's rectangle.
WindowBounds PlacePad(const StoredPlace& stored, std::span<const MonitorArea> monitors,
                      const WindowSizeLimits& limits, std::int32_t defaultWidth, std::int32_t defaultHeight,
                      const ScreenRect& home, const ScreenRect& display);

}  // namespace core
