// Where the handwriting pad shows: [Draw] as kept, brought onto a screen
// when it lies off every one, and a default place in the middle of the
// display's work area when what is kept cannot be a window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/pad_place.h"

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
// The display is on the second monitor: the default place is there.
constexpr core::ScreenRect kHome{1920, 0, 3840, 1080};
constexpr WindowBounds kDefault{1920 + (1920 - 400) / 2, (1080 - 500) / 2, 400, 500};

TEST(PadPlace, KeptPlacesAreUsedAndDamagedOnesFallBackToTheMiddleOfTheHomeWorkArea) {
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
    EXPECT_EQ(core::PlacePad(c.stored, kTwoMonitors, kLimits, 400, 500, kHome), c.expected);
  }
}

TEST(PadPlace, TheDefaultSizeShrinksToASmallWorkArea) {
  const core::ScreenRect small{10, 20, 310, 220};
  EXPECT_EQ(core::PlacePad({}, kTwoMonitors, kLimits, 400, 500, small), (WindowBounds{10, 20, 300, 200}));
  const core::ScreenRect none{0, 0, 0, 0};
  EXPECT_EQ(core::PlacePad({}, {}, kLimits, 400, 500, none), (WindowBounds{0, 0, 1, 1}));
}

}  // namespace
