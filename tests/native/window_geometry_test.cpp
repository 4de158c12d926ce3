// The display window's stored position and size put back on the screen: any
// int32 values, the limits included, with no overflow (the suite runs under
// UndefinedBehaviorSanitizer).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/window_geometry.h"

namespace {

using core::MonitorArea;
using core::WindowBounds;
using core::WindowSizeLimits;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A primary monitor with its task bar at the bottom, and a second one to its right.
const std::vector<MonitorArea> kTwoMonitors = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
    {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}},
};
// A second monitor to the left of the primary one, lower and smaller.
const std::vector<MonitorArea> kLeftSecond = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
    {{-1280, 200, 0, 1224}, {-1280, 200, 0, 1184}},
};
// The smallest and largest window Windows makes with a caption and a sizing frame.
constexpr WindowSizeLimits kSystemLimits{136, 39, 3862, 1102};

struct Case {
  const char* label;
  std::int32_t width, height, left, top;
  WindowBounds expected;
};

std::string Describe(const WindowBounds& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) + "x" +
         std::to_string(b.height);
}

template <std::size_t N>
void Check(const Case (&cases)[N], const std::vector<MonitorArea>& monitors, const WindowSizeLimits& limits = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const WindowBounds fitted = core::FitStoredBounds(c.width, c.height, c.left, c.top, monitors, limits);
    EXPECT_EQ(fitted, c.expected) << "got " << Describe(fitted) << ", expected " << Describe(c.expected);
  }
}

TEST(WindowGeometryTest, AWindowOnAnyMonitorStaysAsStored) {
  const Case cases[] = {
      {"wholly on the primary", 442, 155, 320, 240, {320, 240, 442, 155}},
      {"across both monitors", 442, 155, 1700, 240, {1700, 240, 442, 155}},
      {"partly off to the right", 442, 155, 3800, 240, {3800, 240, 442, 155}},
      {"partly off to the top left", 442, 155, -400, -100, {-400, -100, 442, 155}},
      {"one pixel on the primary", 442, 155, -441, -154, {-441, -154, 442, 155}},
      {"one pixel on the second", 442, 155, 3839, 1079, {3839, 1079, 442, 155}},
      {"in the gap under the task bar", 442, 30, 100, 1045, {100, 1045, 442, 30}},
      {"largest size at the default place", kMax, kMax, 320, 240, {320, 240, kMax, kMax}},
      {"largest size reaching back onto the screen", kMax, kMax, -kMax + 10, -kMax + 10,
       {-kMax + 10, -kMax + 10, kMax, kMax}},
      {"no size on screen", 0, 0, 320, 240, {320, 240, 0, 0}},
      {"smallest size on screen", kMin, kMin, 320, 240, {320, 240, kMin, kMin}},
  };
  Check(cases, kTwoMonitors);
}

TEST(WindowGeometryTest, AWindowOffEveryMonitorMovesOntoTheNearestWorkAreaKeepingItsSize) {
  const Case cases[] = {
      {"right of the second", 442, 155, 5000, 240, {3398, 240, 442, 155}},
      {"left of the primary", 442, 155, -1000, 240, {0, 240, 442, 155}},
      {"just touching the primary's left edge", 442, 155, -442, 240, {0, 240, 442, 155}},
      {"below the primary", 442, 155, 300, 2000, {300, 885, 442, 155}},
      {"below the second", 442, 155, 2500, 1080, {2500, 925, 442, 155}},
      {"above and right", 442, 155, 4000, -500, {3398, 0, 442, 155}},
      {"taller than the work area", 442, 2000, 100, 5000, {100, 0, 442, 2000}},
      {"wider than the work area", 5000, 155, -9000, 100, {0, 100, 5000, 155}},
  };
  Check(cases, kTwoMonitors);
}

TEST(WindowGeometryTest, StoredValuesAtTheIntegerLimitsNeverOverflow) {
  const Case cases[] = {
      // left + width is past INT32_MAX here: wrapped, it would land the window left of every monitor.
      {"position at the largest", 442, 155, kMax, kMax, {3398, 925, 442, 155}},
      {"position just short of the largest", 442, 155, kMax - 100, 240, {3398, 240, 442, 155}},
      {"position at the smallest", 442, 155, kMin, kMin, {0, 0, 442, 155}},
      {"left largest, top smallest", 442, 155, kMax, kMin, {3398, 0, 442, 155}},
      {"left smallest, top largest", 442, 155, kMin, kMax, {0, 885, 442, 155}},
      {"everything largest", kMax, kMax, kMax, kMax, {1920, 0, kMax, kMax}},
      {"everything smallest", kMin, kMin, kMin, kMin, {0, 0, kMin, kMin}},
      // The far edge is at -1 here, one pixel short of the primary monitor.
      {"largest size, smallest position", kMax, kMax, kMin, kMin, {0, 0, kMax, kMax}},
      {"smallest size, largest position", kMin, kMin, kMax, kMax, {3839, 1079, kMin, kMin}},
  };
  Check(cases, kTwoMonitors);
}

TEST(WindowGeometryTest, TheSystemsSizeLimitsDecideWhereTheWindowReallyIs) {
  const Case cases[] = {
      // Clamped to 3862 wide, a window stored 2.1e9 wide at -2e9 ends far left of every monitor.
      {"wider than the system allows, far left", 2100000000, 155, -2000000000, 240, {0, 240, 2100000000, 155}},
      {"wider than the system allows, on screen", 2100000000, 155, 320, 240, {320, 240, 2100000000, 155}},
      // Below the smallest size the window is the smallest: it must fit on the screen as that.
      {"no size, far right", 0, 0, 9000, 9000, {3704, 1041, 0, 0}},
      {"negative size, far right", -20, -20, 9000, 240, {3704, 240, -20, -20}},
      {"no size, just off the left edge", 0, 0, -137, 240, {0, 240, 0, 0}},
      {"no size, a corner on screen", 0, 0, -135, -38, {-135, -38, 0, 0}},
  };
  Check(cases, kTwoMonitors, kSystemLimits);
}

TEST(WindowGeometryTest, TheNearestMonitorIsTheClosestOneInEitherDirection) {
  const Case cases[] = {
      {"far left: the left monitor", 442, 155, -9000, 500, {-1280, 500, 442, 155}},
      {"far left and high: the left monitor's top", 442, 155, -9000, -9000, {-1280, 200, 442, 155}},
      {"above the primary: the primary", 442, 155, 100, -9000, {100, 0, 442, 155}},
      {"below the left monitor", 442, 155, -1000, 1300, {-1000, 1029, 442, 155}},
  };
  Check(cases, kLeftSecond);
}

TEST(WindowGeometryTest, WithNoMonitorEverythingComesBackAsStored) {
  const Case cases[] = {
      {"ordinary", 442, 155, 320, 240, {320, 240, 442, 155}},
      {"at the limits", kMin, kMax, kMax, kMin, {kMax, kMin, kMin, kMax}},
  };
  Check(cases, {});
}

}  // namespace
