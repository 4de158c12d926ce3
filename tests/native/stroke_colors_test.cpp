/*
 * Checks two ways of deriving a colour from the display's background and text. The accent must
 * keep a ColorDistance above 180 from both, even when the two are one colour, and the middle
 * colour must lie evenly between its arguments. The tests call the core functions directly and
 * share no state.
 */
#include "core/stroke_colors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using core::Rgb;

TEST(StrokeColorsTest, TheAccentStandsOutFromBothColoursOfTheDisplay) {
  const struct {
    const char* label;
    Rgb background, text;
  } cases[] = {
      {"white on black (the default)", {0, 0, 0}, {255, 255, 255}},
      {"black on white", {255, 255, 255}, {0, 0, 0}},
      {"red text: the accent is not red", {0, 0, 0}, {230, 30, 40}},
      {"on red: the accent is not red", {230, 30, 40}, {255, 255, 255}},
      {"blue on orange", {255, 140, 0}, {20, 110, 255}},
      {"green on grey", {128, 128, 128}, {0, 170, 70}},
      {"one colour for both", {200, 0, 0}, {200, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Rgb accent = core::AccentColor(c.background, c.text);
    // Far enough from both to tell apart at a glance (the accents lie
    // further than this from one another).
    EXPECT_GT(std::min(core::ColorDistance(accent, c.background), core::ColorDistance(accent, c.text)), 180.0);
  }
}

TEST(StrokeColorsTest, NumbersAreBetweenTextAndBackground) {
  // Half of 255 is 127.5, and 128 is expected whichever colour comes first, so the rounding must
  // not depend on the argument order.
  EXPECT_EQ(core::MiddleColor({0, 0, 0}, {255, 255, 255}), (Rgb{128, 128, 128}));
  EXPECT_EQ(core::MiddleColor({255, 255, 255}, {0, 0, 0}), (Rgb{128, 128, 128}));
  EXPECT_EQ(core::MiddleColor({10, 20, 30}, {10, 20, 30}), (Rgb{10, 20, 30}));
  const Rgb a{0, 100, 250}, b{200, 50, 0};
  const Rgb m = core::MiddleColor(a, b);
  EXPECT_NEAR(core::ColorDistance(a, m), core::ColorDistance(m, b), 2.0);
}

}  // namespace
