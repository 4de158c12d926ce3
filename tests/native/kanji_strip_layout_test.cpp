// The facts strip under the big text: its height, and how its lines share it.
#include <gtest/gtest.h>

#include <string>

#include "core/kanji_strip_layout.h"

namespace {

// Expects a sixth of the client height, rounded down, raised to the minimum line height and then
// capped at half the client height. The cap comes last and wins: at 30 px a sixth is 5, the
// minimum lifts it to 22, and half brings it down to 15. Zero and negative heights must give 0.
TEST(KanjiStripLayoutTest, StripTakesASixthAtLeastALineAtMostHalf) {
  struct Case {
    const char* label;
    int clientHeight;
    int minimumHeight;
    int height;
  };
  const Case cases[] = {
      {"default window: one line is more than a sixth", 116, 22, 22},
      {"maximised at 96 dpi: a sixth", 770, 22, 128},
      {"a sixth rounds down", 131, 20, 21},
      {"at 144 dpi the line is taller", 116, 33, 33},
      {"very low window: the big text keeps half", 30, 22, 15},
      {"one pixel", 1, 22, 0},
      {"no client area", 0, 22, 0},
      {"a minimised window reports nothing", -5, 22, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::KanjiStripHeight(c.clientHeight, c.minimumHeight), c.height);
  }
}

// Expects one column while every line fits at its minimum height. Otherwise the rows that fit set
// the columns, and the rows are then cut to what those columns need: 79 px holds three 20 px rows,
// four lines in three rows need two columns, and two columns need only two rows. A minimum height
// of 0 must not be divided by.
TEST(KanjiStripLayoutTest, LinesStackWhileTheyFitThenGoSideBySide) {
  struct Case {
    const char* label;
    std::size_t lines;
    int stripHeight;
    int minimumLineHeight;
    core::KanjiStripGrid grid;
  };
  const Case cases[] = {
      {"nothing to show", 0, 128, 20, {0, 0}},
      {"one line", 1, 22, 20, {1, 1}},
      {"four lines, room for one: side by side", 4, 22, 20, {1, 4}},
      {"three lines, room for two", 3, 45, 20, {2, 2}},
      {"four lines, room for two", 4, 40, 20, {2, 2}},
      {"five lines (four and the data file's notice), room for two", 5, 40, 20, {2, 3}},
      {"four lines, room for more", 4, 128, 20, {4, 1}},
      {"four lines, room for exactly four", 4, 80, 20, {4, 1}},
      {"room for three of four: two columns, and two rows fill them", 4, 79, 20, {2, 2}},
      {"room for three of five", 5, 60, 20, {3, 2}},
      {"a strip lower than one line still shows one row", 2, 10, 20, {1, 2}},
      {"no height known for a line: one under another", 3, 50, 0, {3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const core::KanjiStripGrid grid = core::KanjiStripLayout(c.lines, c.stripHeight, c.minimumLineHeight);
    EXPECT_EQ(grid.rows, c.grid.rows);
    EXPECT_EQ(grid.columns, c.grid.columns);
  }
}

TEST(KanjiStripLayoutTest, EveryLineHasACellAndNoRowOrColumnIsLeftEmpty) {
  for (std::size_t lines = 1; lines <= 5; ++lines) {
    for (int height = 1; height <= 130; ++height) {
      SCOPED_TRACE(std::to_string(lines) + " lines in " + std::to_string(height) + " px");
      const core::KanjiStripGrid grid = core::KanjiStripLayout(lines, height, 20);
      // The three checks pin the grid from both sides: enough cells, yet too few once a column or
      // a row is taken away. Five lines in 60 px give 3 by 2, so 6 >= 5, 3 < 5 and 4 < 5. The
      // sweep starts at one line because the 0 by 0 grid of no lines cannot pass the strict
      // comparisons.
      EXPECT_GE(static_cast<std::size_t>(grid.rows * grid.columns), lines);
      EXPECT_LT(static_cast<std::size_t>(grid.rows * (grid.columns - 1)), lines);
      EXPECT_LT(static_cast<std::size_t>((grid.rows - 1) * grid.columns), lines);
      // The rows fit, unless even one does not.
      if (grid.rows > 1) {
        EXPECT_LE(grid.rows * 20, height);
      }
    }
  }
}

}  // namespace
