#pragma once
// Where a window that keeps its place in set.ini goes when it shows (the
// handwriting pad's [Draw], the practice sheet's [Sheet]): the place and
// size kept, brought onto a screen as the display window's are; or, when
// it keeps none or what it keeps cannot be a window (no size, a size larger
// than every screen, as a maximised window's rectangle is, a value that is
// no number), its default size on the work area it belongs to: beside
// another window (to its right, else to its left), so that what is chosen
// there is seen going in, or in the middle of that work area when there is
// no such window or neither side has the room.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "core/window_geometry.h"

namespace core {

// What set.ini holds, as read; kNoPlace where a position is missing or
// unreadable (a size then reads as 0).
inline constexpr std::int32_t kNoPlace = std::numeric_limits<std::int32_t>::min();
struct StoredPlace {
  std::int32_t left = kNoPlace;
  std::int32_t top = kNoPlace;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Where the window goes when nothing usable is kept: `width` by `height`
// (made smaller to fit `home`, the work area it goes on), beside `beside`
// where there is room, else in the middle of `home`.
struct DefaultPlace {
  std::int32_t width = 0;
  std::int32_t height = 0;
  ScreenRect home{};
  std::optional<ScreenRect> beside;
};

WindowBounds PlaceWindow(const StoredPlace& stored, std::span<const MonitorArea> monitors,
                         const WindowSizeLimits& limits, const DefaultPlace& fallback);

}  // namespace core
