// The lines that draw a row's box outlines: every pixel of every outline and
// nothing else, each stretch of a line drawn once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/outline_lines.h"
#include "core/sheet_layout.h"

namespace {

using core::AxisLine;
using core::OutlineLines;
using core::SheetRectPx;

using Pixels = std::set<std::pair<int, int>>;

// The outlines pixel by pixel, as a pen one pixel wide draws each box.
Pixels OutlinePixels(const std::vector<SheetRectPx>& boxes) {
  // A set counts a pixel once when two boxes, or two sides at a corner, both draw it, and it
  // compares with LinePixels whatever the order of drawing.
  Pixels pixels;
  for (const SheetRectPx& b : boxes) {
    // Right and bottom belong to the outline, so both loops include their ends: the box {0, 0, 10,
    // 10} is 11 pixels wide and has 40 outline pixels. With left equal to right the loop still
    // runs once.
    for (int x = b.left; x <= b.right; ++x) {
      pixels.insert({x, b.top});
      pixels.insert({x, b.bottom});
    }
    for (int y = b.top; y <= b.bottom; ++y) {
      pixels.insert({b.left, y});
      pixels.insert({b.right, y});
    }
  }
  return pixels;
}

// Expands lines, from and to included, into the same kind of set as OutlinePixels. A vertical line
// holds its x in at and runs over y, a horizontal one the reverse. The set hides a pixel drawn
// twice, so overlaps are left to ExpectEachStretchOnce.
Pixels LinePixels(const std::vector<AxisLine>& lines) {
  Pixels pixels;
  for (const AxisLine& line : lines) {
    for (int i = line.from; i <= line.to; ++i) pixels.insert(line.vertical ? std::pair{line.at, i} : std::pair{i, line.at});
  }
  return pixels;
}

// No two lines of one kind at one place overlap or touch: they would be one.
void ExpectEachStretchOnce(const std::vector<AxisLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line with its ends swapped would add no pixel in LinePixels and could go unnoticed there.
    EXPECT_LE(lines[i].from, lines[i].to);
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (lines[i].vertical != lines[j].vertical || lines[i].at != lines[j].at) continue;
      // The + 1 rules out lines that merely meet: 0-4 and 5-9 should have been 0-9, while 0-4 and
      // 6-10 leave pixel 5 free. Both orders are tried because the lines come unsorted.
      EXPECT_TRUE(lines[j].from > lines[i].to + 1 || lines[i].from > lines[j].to + 1)
          << "lines " << i << " and " << j << " are one stretch";
    }
  }
}

TEST(OutlineLinesTest, ARowsBoxesShareTheirEdgesAndEachStretchIsOneLine) {
  struct Case {
    const char* label;
    std::vector<SheetRectPx> boxes;
    std::vector<AxisLine> lines;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one box", {{0, 0, 10, 10}},
       {{false, 0, 0, 10}, {false, 10, 0, 10}, {true, 0, 0, 10}, {true, 10, 0, 10}}},
      {"three side by side: two long lines and four short ones",
       {{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 31, 10}},
       {{false, 0, 0, 31}, {false, 10, 0, 31}, {true, 0, 0, 10}, {true, 10, 0, 10}, {true, 20, 0, 10},
        {true, 31, 0, 10}}},
      {"a box's small steps in two lines, the last one missing",
       {{10, 0, 15, 5}, {15, 0, 20, 5}, {10, 5, 15, 10}},
       {{false, 0, 10, 20}, {false, 5, 10, 20}, {false, 10, 10, 15}, {true, 10, 0, 10}, {true, 15, 0, 10},
        {true, 20, 0, 5}}},
      {"boxes one pixel apart still touch", {{0, 0, 4, 4}, {5, 0, 9, 4}},
       {{false, 0, 0, 9}, {false, 4, 0, 9}, {true, 0, 0, 4}, {true, 4, 0, 4}, {true, 5, 0, 4}, {true, 9, 0, 4}}},
      {"boxes two pixels apart do not", {{0, 0, 4, 4}, {6, 0, 10, 4}},
       {{false, 0, 0, 4}, {false, 0, 6, 10}, {false, 4, 0, 4}, {false, 4, 6, 10}, {true, 0, 0, 4}, {true, 4, 0, 4},
        {true, 6, 0, 4}, {true, 10, 0, 4}}},
      {"the same box twice", {{2, 3, 8, 9}, {2, 3, 8, 9}},
       {{false, 3, 2, 8}, {false, 9, 2, 8}, {true, 2, 3, 9}, {true, 8, 3, 9}}},
      {"a box bridging two lines apart makes them one", {{0, 0, 4, 4}, {10, 0, 14, 4}, {3, 0, 11, 4}},
       {{false, 0, 0, 14}, {false, 4, 0, 14}, {true, 0, 0, 4}, {true, 3, 0, 4}, {true, 4, 0, 4}, {true, 10, 0, 4},
        {true, 11, 0, 4}, {true, 14, 0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<AxisLine> lines = OutlineLines(c.boxes);
    // The tables list horizontal lines first, then by place and start, so the result is put in
    // that order before comparing.
    std::sort(lines.begin(), lines.end(), [](const AxisLine& a, const AxisLine& b) {
      return std::tie(a.vertical, a.at, a.from, a.to) < std::tie(b.vertical, b.at, b.from, b.to);
    });
    EXPECT_EQ(lines, c.lines);
    // Checks the handwritten lines against the boxes too, so a wrong table row can't pass.
    EXPECT_EQ(LinePixels(lines), OutlinePixels(c.boxes));
  }
}

TEST(OutlineLinesTest, AnyBoxesGiveEveryOutlinePixelAndEachStretchOnce) {
  std::mt19937 random(20261218);
  // Up to 12 boxes in so small a range often overlap or touch. Negative places and size 0, a box
  // one pixel wide, come up too.
  std::uniform_int_distribution<int> place(-20, 60), size(0, 25), count(1, 12);
  for (int round = 0; round < 300; ++round) {
    std::vector<SheetRectPx> boxes;
    for (int n = count(random); n > 0; --n) {
      const int left = place(random), top = place(random);
      boxes.push_back({left, top, left + size(random), top + size(random)});
    }
    SCOPED_TRACE(round);
    const std::vector<AxisLine> lines = OutlineLines(boxes);
    EXPECT_EQ(LinePixels(lines), OutlinePixels(boxes));
    ExpectEachStretchOnce(lines);
  }
}

}  // namespace
