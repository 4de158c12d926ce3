// The pad's ink: strokes clipped to the area, a press without movement
// made a dot, undo and clear, and the pressure's weight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/ink_drawing.h"

namespace {

using core::InkDot;
using core::InkDrawing;
using core::InkLine;

// The six rows extend one stroke, so each expected point is also the start of the next move. The
// axes are held to 0..1 separately: 1.2 becomes 1 while -3 becomes 0. Infinity goes to the edge on
// its side, and NaN counts as 0.
TEST(InkDrawing, PointsOutsideTheAreaFollowItsEdgeAndTheStrokeGoesOn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  InkDrawing ink;
  ink.Begin(0.5f, 0.5f);
  struct Case {
    float x, y;
    InkDot expected;
  };
  // Neighbouring rows must end on different points, because Extend returns false for a move that
  // stays in place.
  const Case cases[] = {
      {1.5f, 0.5f, {1, 0.5f, 1}}, {1.2f, -3, {1, 0, 1}},   {-0.1f, 2, {0, 1, 1}},
      {nan, 0.25f, {0, 0.25f, 1}}, {inf, -inf, {1, 0, 1}}, {0.75f, 0.25f, {0.75f, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ASSERT_TRUE(ink.Extend(c.x, c.y));
    EXPECT_EQ(ink.Lines().back().back(), c.expected);
  }
  EXPECT_TRUE(ink.End());
  ASSERT_EQ(ink.Lines().size(), 1u);
  // The point from Begin comes first, so six rows make seven points; End adds none once the stroke
  // has moved.
  EXPECT_EQ(ink.Lines()[0].size(), std::size(cases) + 1);
}

TEST(InkDrawing, AMoveToTheSamePlaceAddsNothingAndMovesWithoutAPressAreNotInk) {
  InkDrawing ink;
  EXPECT_FALSE(ink.Extend(0.3f, 0.3f)) << "a move with no button down";
  EXPECT_FALSE(ink.End());
  ink.Begin(0.3f, 0.3f);
  EXPECT_FALSE(ink.Extend(0.3f, 0.3f));
  // Clipped onto the last point: still the same place.
  ink.Extend(1.0f, 0.3f);
  EXPECT_FALSE(ink.Extend(7.0f, 0.3f));
  ink.End();
  EXPECT_FALSE(ink.Extend(0.9f, 0.9f)) << "a move after the release";
  EXPECT_EQ(ink.Lines(), (std::vector<InkLine>{{{0.3f, 0.3f, 1}, {1, 0.3f, 1}}}));
}

TEST(InkDrawing, APressWithoutMovementIsAShortStrokeThatStaysInTheArea) {
  struct Case {
    float x, y;
    float endX, endY;
  };
  const float d = core::kInkDotLength;
  // The dot runs towards larger x and y unless that would leave the area, and each axis turns back
  // by itself: from (0, 1) it ends at (d, 1 - d).
  const Case cases[] = {{0.5f, 0.5f, 0.5f + d, 0.5f + d}, {1, 1, 1 - d, 1 - d}, {0, 1, d, 1 - d}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    InkDrawing ink;
    ink.Begin(c.x, c.y);
    ink.End();
    ASSERT_EQ(ink.Lines().size(), 1u);
    ASSERT_EQ(ink.Lines()[0].size(), 2u);
    EXPECT_FLOAT_EQ(ink.Lines()[0][1].x, c.endX);
    EXPECT_FLOAT_EQ(ink.Lines()[0][1].y, c.endY);
  }
}

TEST(InkDrawing, UndoTakesTheLastStrokeAndClearTakesAll) {
  InkDrawing ink;
  EXPECT_FALSE(ink.Undo());
  for (int i = 0; i < 3; ++i) {
    ink.Begin(0.1f * static_cast<float>(i), 0);
    ink.Extend(0.1f * static_cast<float>(i), 1);
    ink.End();
  }
  ink.Begin(0.9f, 0);  // being drawn
  ink.Extend(0.9f, 0.5f);
  // Lines already includes the stroke that has not ended, hence four and not three.
  ASSERT_EQ(ink.Lines().size(), 4u);
  EXPECT_TRUE(ink.Undo());
  EXPECT_FALSE(ink.Drawing()) << "the stroke being drawn went with the undo";
  EXPECT_FALSE(ink.Extend(0.9f, 0.8f));
  ASSERT_EQ(ink.Lines().size(), 3u);
  EXPECT_FLOAT_EQ(ink.Lines().back().front().x, 0.2f);
  ink.Clear();
  EXPECT_TRUE(ink.Empty());
  EXPECT_FALSE(ink.Undo());
}

TEST(InkDrawing, PressureWidensTheInkWithinBounds) {
  struct Case {
    float pressure, weight;
  };
  // Pressure is held to 0..1 and 0.5 is added, so -2 weighs 0.5 and 9 weighs 1.5. NaN gives the
  // middle weight, 1.
  const Case cases[] = {{0, 0.5f}, {0.5f, 1}, {1, 1.5f}, {-2, 0.5f}, {9, 1.5f},
                        {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressure);
    EXPECT_FLOAT_EQ(core::InkWeight(c.pressure), c.weight);
  }
  InkDrawing ink;
  // The third argument is a weight, not a pressure, and has its own upper bound of 4.
  ink.Begin(0, 0, 1000);
  ink.Extend(1, 1, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(ink.Lines()[0][0].weight, 4) << "an absurd weight is held within bounds";
  EXPECT_FLOAT_EQ(ink.Lines()[0][1].weight, 1);
}

}  // namespace
