// The stored geometry against the screen the tests run on: the monitors and
// the system's size limits come from the system here.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <vector>

#include "display/screen_fit.h"

namespace {

// The fit against the screens as they are now, read for this call.
core::WindowBounds FitStoredBounds(int width, int height, int left, int top) {
  return display::ScreenFit().Fit(width, height, left, top);
}

RECT PrimaryWorkArea() {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
  return mi.rcWork;
}

TEST(ScreenFitTest, AWindowOnTheScreenIsLeftAsStored) {
  EXPECT_EQ(FitStoredBounds(442, 155, 320, 240), (core::WindowBounds{320, 240, 442, 155}));
  // Larger than the system makes any window, but starting on the screen.
  EXPECT_EQ(FitStoredBounds(INT_MAX, INT_MAX, 320, 240), (core::WindowBounds{320, 240, INT_MAX, INT_MAX}));
}

TEST(ScreenFitTest, PositionsAtTheIntegerLimitsComeOntoTheWorkArea) {
  if (GetSystemMetrics(SM_CMONITORS) != 1) GTEST_SKIP() << "the nearest monitor is only known with one";
  const RECT work = PrimaryWorkArea();
  struct Case {
    int left, top;
    int expectedLeft, expectedTop;
  };
  const Case cases[] = {
      {INT_MAX, INT_MIN, work.right - 442, work.top},
      {INT_MIN, INT_MAX, work.left, work.bottom - 155},
      {INT_MAX, INT_MAX, work.right - 442, work.bottom - 155},
      {INT_MAX - 100, 240, work.right - 442, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    EXPECT_EQ(FitStoredBounds(442, 155, c.left, c.top),
              (core::WindowBounds{c.expectedLeft, c.expectedTop, 442, 155}));
  }
}

// Position plus size at the int limits: no wrap, the size stays the stored one.
TEST(ScreenFitTest, StoredValuesAtTheLimitsKeepTheirSize) {
  if (GetSystemMetrics(SM_CMONITORS) != 1) GTEST_SKIP() << "the nearest monitor is only known with one";
  const RECT work = PrimaryWorkArea();
  EXPECT_EQ(FitStoredBounds(442, 155, INT_MAX, INT_MIN),
            (core::WindowBounds{work.right - 442, work.top, 442, 155}));
}

TEST(ScreenFitTest, ASizeBelowTheSmallestWindowCountsAsTheSmallestWindow) {
  if (GetSystemMetrics(SM_CMONITORS) != 1) GTEST_SKIP() << "the nearest monitor is only known with one";
  const RECT work = PrimaryWorkArea();
  const core::WindowBounds fitted = FitStoredBounds(0, -5, INT_MAX, INT_MAX);
  EXPECT_EQ(fitted, (core::WindowBounds{work.right - GetSystemMetrics(SM_CXMINTRACK),
                                        work.bottom - GetSystemMetrics(SM_CYMINTRACK), 0, -5}));
}

// The display window fits its stored place at every show against a layout
// it keeps: the screens are read again only after the window heard of a
// change.
TEST(ScreenFitTest, TheLayoutIsReadAtTheFirstFitAndAgainOnlyOnceForgotten) {
  int reads = 0;
  std::vector<core::MonitorArea> monitors{{{0, 0, 1280, 800}, {0, 0, 1280, 768}}};
  display::ScreenFit screens([&] {
    ++reads;
    return display::ScreenLayout{monitors, {}};
  });
  EXPECT_EQ(reads, 0) << "nothing read before the first show";
  EXPECT_EQ(screens.Fit(400, 300, 2000, 100), (core::WindowBounds{880, 100, 400, 300}));
  // A second monitor to the right, where the window was stored.
  monitors.push_back({{1280, 0, 2560, 800}, {1280, 0, 2560, 800}});
  EXPECT_EQ(screens.Fit(400, 300, 2000, 100), (core::WindowBounds{880, 100, 400, 300})) << "not told yet";
  EXPECT_EQ(reads, 1);
  screens.Forget();
  EXPECT_EQ(screens.Fit(400, 300, 2000, 100), (core::WindowBounds{2000, 100, 400, 300}));
  EXPECT_EQ(reads, 2);
}

}  // namespace
