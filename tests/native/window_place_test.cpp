// Where a window that keeps its place shows (the pad's [Draw], the sheet's
// [Sheet]): the place as kept, brought onto a screen when it lies off every
// one, and a default place beside the display (or in the middle of its work
// area) when what is kept cannot be a window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/window_place.h"

namespace {

using core::kNoPlace;
using core::MonitorArea;
using core::StoredPlace;
using core::WindowBounds;

constexpr std::int32_t kMax = 2147483647;
const std::vector<MonitorArea> kTwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
    {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}},
};
constexpr core::WindowSizeLimits kLimits{136, 39, 3862, 1102};
// The display is on the second monitor: the default place is there, to its right.
constexpr core::ScreenRect kHome{1920, 0, 3840, 1080};
constexpr core::ScreenRect kDisplay{2000, 100, 2442, 255};
constexpr WindowBounds kDefault{2442, 100, 400, 500};
const core::DefaultPlace kBesideDisplay{400, 500, kHome, kDisplay};
// In the middle of the home work area.
constexpr WindowBounds kDefault0{1920 + (1920 - 400) / 2, (1080 - 500) / 2, 400, 500};

TEST(PadPlace, KeptPlacesAreUsedAndDamagedOnesFallBackToTheDefaultPlace) {
  struct Case {
    const char* label;
    StoredPlace stored;
    WindowBounds expected;
  };
  const Case cases[] = {
      {"kept, on the first monitor", {100, 50, 300, 420}, {100, 50, 300, 420}},
      {"kept, partly off screen, stays", {1800, 900, 300, 420}, {1800, 900, 300, 420}},
      {"kept, wholly off every screen, moved onto the nearest", {5000, 100, 300, 420}, {3840 - 300, 100, 300, 420}},
      {"never kept", {}, kDefault},
      {"left unreadable", {kNoPlace, 50, 300, 420}, kDefault},
      {"top unreadable", {100, kNoPlace, 300, 420}, kDefault},
      {"no width", {100, 50, 0, 420}, kDefault},
      {"negative height", {100, 50, 300, -5}, kDefault},
      {"smaller than the system makes", {100, 50, 20, 10}, kDefault},
      {"larger than every screen", {0, 0, 5000, 420}, kDefault},
      {"the largest values", {kMax, kMax, kMax, kMax}, kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::PlaceWindow(c.stored, kTwoMonitors, kLimits, kBesideDisplay), c.expected);
  }
}

TEST(PadPlace, TheDefaultIsBesideTheDisplayWhereThereIsRoomElseInTheMiddle) {
  struct Case {
    const char* label;
    core::ScreenRect display;
    WindowBounds expected;
  };
  const Case cases[] = {
      {"room on the right", {2000, 100, 2442, 255}, {2442, 100, 400, 500}},
      {"room on the left only", {3300, 100, 3800, 255}, {2900, 100, 400, 500}},
      {"low on the screen: raised to stay in the work area", {2000, 900, 2442, 1055}, {2442, 580, 400, 500}},
      {"above the work area: lowered", {2000, -300, 2442, -145}, {2442, 0, 400, 500}},
      {"no room either side", {2100, 100, 3700, 400}, kDefault0},
      {"the display on another monitor", {-5000, 100, -4558, 255}, kDefault0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::PlaceWindow({}, kTwoMonitors, kLimits, {400, 500, kHome, c.display}), c.expected);
  }
}

TEST(PadPlace, TheDefaultSizeShrinksToASmallWorkArea) {
  const core::ScreenRect small{10, 20, 310, 220};
  EXPECT_EQ(core::PlaceWindow({}, kTwoMonitors, kLimits, {400, 500, small, small}), (WindowBounds{10, 20, 300, 200}));
  const core::ScreenRect none{0, 0, 0, 0};
  EXPECT_EQ(core::PlaceWindow({}, {}, kLimits, {400, 500, none, none}), (WindowBounds{0, 0, 1, 1}));
  EXPECT_EQ(core::PlaceWindow({}, kTwoMonitors, kLimits, {400, 500, small, std::nullopt}),
            (WindowBounds{10, 20, 300, 200}));
}

// The sheet's place: its default in the middle of the display's work area
// (beside nothing), and what set.ini can hold: positions whose right or
// bottom edge passes the largest int, sizes no screen has (W=20000 once put
// the sheet's buttons off the screen), a place wholly off every screen, the
// rectangle of a window maximised on the first monitor (a frame's width
// beyond it on each side) as set.ini kept it.
TEST(WindowPlace, TheSheetsPlaceTakesOnlyAWindowThatFitsAScreen) {
  const core::DefaultPlace middle{560, 760, {0, 0, 1920, 1040}, std::nullopt};
  const WindowBounds kMiddle{(1920 - 560) / 2, (1040 - 760) / 2, 560, 760};
  constexpr std::int32_t kMin = -2147483647 - 1;
  struct Case {
    const char* label;
    StoredPlace stored;
    WindowBounds expected;
  };
  const Case cases[] = {
      {"kept", {40, 30, 500, 640}, {40, 30, 500, 640}},
      {"kept on the second monitor", {2000, 100, 560, 760}, {2000, 100, 560, 760}},
      {"never kept", {}, kMiddle},
      {"a width no screen has", {40, 30, 20000, 640}, kMiddle},
      {"a height no screen has", {40, 30, 500, 20000}, kMiddle},
      {"both", {0, 0, 20000, 20000}, kMiddle},
      {"maximised on the first monitor, frame and all", {-8, -8, 1936, 1056}, kMiddle},
      {"the right edge past the largest int", {kMax - 100, 30, 500, 640}, {3840 - 500, 30, 500, 640}},
      {"the bottom edge past the largest int", {40, kMax - 10, 500, 640}, {40, 1040 - 640, 500, 640}},
      {"the lowest positions", {kMin + 1, kMin + 1, 500, 640}, {0, 0, 500, 640}},
      {"wholly left of every screen", {-3000, 30, 500, 640}, {0, 30, 500, 640}},
      {"wholly below every screen", {100, 5000, 500, 640}, {100, 1040 - 640, 500, 640}},
      {"a negative size", {40, 30, -500, 640}, kMiddle},
      {"the largest sizes", {40, 30, kMax, kMax}, kMiddle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::PlaceWindow(c.stored, kTwoMonitors, kLimits, middle), c.expected);
  }
}

}  // namespace
