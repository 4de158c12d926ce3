#include "core/wheel_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A notched wheel's 120 a notch and a touchpad's small deltas add up to the
// same steps; a turn the other way drops what was left over.
TEST(WheelStepsTest, PartsOfANotchAddUpToWholeSteps) {
  const struct {
    const char* label;
    std::vector<int> deltas;
    std::vector<int> steps;  // after each delta
  } rows[] = {
      {"notches", {120, -120, 240}, {1, -1, 2}},
      {"halves", {60, 60, 60}, {0, 1, 0}},
      {"touchpad bits", {10, 30, 50, 40}, {0, 0, 0, 1}},
      {"turned back halfway", {60, -60, -60}, {0, 0, -1}},
      {"more than a notch", {200, 40}, {1, 1}},
      {"the 16-bit extremes", {-32768, 32767}, {-273, 273}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    core::WheelSteps wheel;
    std::vector<int> steps;
    for (const int delta : row.deltas) steps.push_back(wheel.Add(delta));
    EXPECT_EQ(steps, row.steps);
  }
}

}  // namespace
