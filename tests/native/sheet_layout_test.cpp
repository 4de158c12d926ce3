// The practice sheet's page on papers of every size: the boxes inside the
// margins and the printer's reach, nothing overlapping, the rows and pages a
// set takes, and the pixels a printer's page turns them into.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sheet_layout.h"

namespace {

using core::SheetCell;
using core::SheetCellKind;
using core::SheetLayout;
using core::SheetPaper;
using core::SheetRectMm;

// One paper and the layout expected for it. A SheetPaper is written as width, height, then the
// unreachable left, top, right and bottom edges, all in millimetres; info asks for the band of
// facts under each row, and box is the side of a box in millimetres.
struct PaperCase {
  const char* label;
  SheetPaper paper;
  bool info;
  // What a user of that paper gets.
  int columns;
  std::size_t rows;
  double box;
};

// A4, Letter and B5 as a laser printer reports them (about 4 mm it cannot
// reach), A6, a card, and a printer that cannot reach the first 15 mm.
const PaperCase kPapers[] = {
    {"A4", {210, 297, 4.2, 4.2, 4.2, 4.2}, false, 10, 11, 18},
    {"A4 with the facts", {210, 297, 4.2, 4.2, 4.2, 4.2}, true, 10, 8, 18},
    {"Letter", {215.9, 279.4, 4.2, 4.2, 4.2, 4.2}, false, 10, 10, 18},
    {"B5", {182, 257, 4.2, 4.2, 4.2, 4.2}, false, 9, 9, 18},
    {"A6: smaller boxes, five to a row", {105, 148, 3, 3, 3, 3}, false, 5, 5, 17},
    {"a card: the smallest boxes", {60, 100, 0, 0, 0, 0}, false, 3, 3, 12},
    {"wide unprintable edges", {210, 297, 15, 15, 15, 15}, false, 10, 11, 18},
};

// Touching the outer edge is allowed. The slack of 1e-9 mm takes up the rounding of doubles when
// the same edge is reached by different sums.
void ExpectInside(const SheetRectMm& inner, const SheetRectMm& outer, const std::string& what) {
  EXPECT_GE(inner.left, outer.left - 1e-9) << what;
  EXPECT_GE(inner.top, outer.top - 1e-9) << what;
  EXPECT_LE(inner.right, outer.right + 1e-9) << what;
  EXPECT_LE(inner.bottom, outer.bottom + 1e-9) << what;
}

// Two rectangles overlap only if they do so both across and down. Sharing an edge is not enough:
// boxes from 0 to 18 and from 18 to 36 give 18 < 18 − e, which is false, and neighbours in a row
// do touch like this.
bool Overlap(const SheetRectMm& a, const SheetRectMm& b) {
  constexpr double e = 1e-9;
  return a.left < b.right - e && b.left < a.right - e && a.top < b.bottom - e && b.top < a.bottom - e;
}

// On each side the wider of the sheet's margin and the printer's unreachable edge counts, not
// their sum. With 15 mm edges A4 keeps 210 − 30 = 180 mm, exactly ten boxes of 18.
SheetRectMm Printable(const SheetPaper& p) {
  const double l = std::max(core::kSheetMarginMm, p.unprintableLeft);
  const double t = std::max(core::kSheetMarginMm, p.unprintableTop);
  return {l, t, p.width - std::max(core::kSheetMarginMm, p.unprintableRight),
          p.height - std::max(core::kSheetMarginMm, p.unprintableBottom)};
}

TEST(SheetLayoutTest, EachPaperGetsRowsOfBoxesWithinItsMargins) {
  for (const PaperCase& c : kPapers) {
    SCOPED_TRACE(c.label);
    const std::optional<SheetLayout> layout = SheetLayout::ForPaper(c.paper, c.info);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->Columns(), c.columns);
    EXPECT_EQ(layout->RowsPerPage(), c.rows);
    EXPECT_NEAR(layout->Box(), c.box, 0.01);
    EXPECT_GE(layout->Box(), core::kSheetMinBoxMm);

    const SheetRectMm inside = Printable(c.paper);
    const SheetRectMm header = layout->Header(), footer = layout->Footer();
    ExpectInside(header, inside, "header");
    ExpectInside(footer, inside, "footer");
    // The rows are centred across the paper's printable width.
    const SheetRectMm first = layout->Row(0);
    EXPECT_NEAR(first.left - inside.left, inside.right - first.right, 1e-6);
    for (std::size_t r = 0; r < layout->RowsPerPage(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      const SheetRectMm row = layout->Row(r), info = layout->InfoBand(r);
      ExpectInside(row, inside, "row");
      ExpectInside(info, inside, "facts");
      EXPECT_FALSE(Overlap(row, header));
      EXPECT_FALSE(Overlap(info, footer));
      // Without the facts the band is still there but has no height, so the checks on its place
      // hold for both kinds of sheet.
      EXPECT_NEAR(info.bottom - info.top, c.info ? core::kSheetInfoMm : 0, 1e-9);
      if (r > 0) {
        EXPECT_GT(row.top, layout->InfoBand(r - 1).bottom) << "rows apart";
      }
    }
    // One more row would not have fitted.
    const SheetRectMm last = layout->InfoBand(layout->RowsPerPage() - 1);
    // The distance between two rows' tops takes in the row, its band and the gap, so adding it to
    // the end of the last band gives the end of one more row. This needs a paper with at least two
    // rows.
    const double pitch = layout->Row(1).top - layout->Row(0).top;
    EXPECT_GT(last.bottom + pitch, footer.top);
  }
}

// ForPaper answers with no layout instead of one without rows or with boxes under the smallest
// size. In the last case 100 − 60 − 60 leaves a negative width, which must not turn into a number
// of columns.
TEST(SheetLayoutTest, APaperTooSmallForARowIsRefused) {
  const struct {
    const char* label;
    SheetPaper paper;
  } cases[] = {
      {"too narrow for three of the smallest boxes", {55, 200, 0, 0, 0, 0}},
      {"too short for a row under the header", {100, 50, 0, 0, 0, 0}},
      {"margins eat the paper", {20, 20, 0, 0, 0, 0}},
      {"no paper", {0, 0, 0, 0, 0, 0}},
      {"unprintable across the whole width", {100, 200, 60, 0, 60, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(SheetLayout::ForPaper(c.paper, false).has_value());
  }
}

// A character takes one row and this A4 page has 11, so pages are rounded up: 80 characters fill
// seven pages and put 3 on the eighth, and 1026 fill 93 and put 3 on the 94th. EndOfPage is one
// past the last character and stops at the number of characters.
TEST(SheetLayoutTest, PagesHoldTheCharactersInOrder) {
  const std::optional<SheetLayout> a4 = SheetLayout::ForPaper({210, 297, 4.2, 4.2, 4.2, 4.2}, false);
  ASSERT_TRUE(a4.has_value());
  const struct {
    std::size_t characters, pages;
  } cases[] = {{0, 0}, {1, 1}, {11, 1}, {12, 2}, {80, 8}, {1026, 94}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.characters) + " characters");
    EXPECT_EQ(a4->PageCount(c.characters), c.pages);
    // Every character on exactly one page, in order, none left over.
    std::size_t next = 0;
    for (std::size_t p = 0; p < c.pages; ++p) {
      EXPECT_EQ(a4->FirstOnPage(p), next);
      const std::size_t end = a4->EndOfPage(p, c.characters);
      EXPECT_GT(end, next) << "page " << p << " is empty";
      EXPECT_LE(end - next, a4->RowsPerPage());
      next = end;
    }
    EXPECT_EQ(next, c.characters);
  }
}

// With room for every stroke each gets a step. Otherwise the last place goes to the whole
// character and the strokes just before it are left out: 9 strokes in 8 places give 1 to 7, then
// 9. A single place shows the whole character alone.
TEST(SheetLayoutTest, StepsShowEveryStrokeOrEndWithTheWholeCharacter) {
  const struct {
    int strokes, room;
    std::vector<int> steps;
  } cases[] = {
      {1, 4, {1}},
      {5, 8, {1, 2, 3, 4, 5}},
      {8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {9, 8, {1, 2, 3, 4, 5, 6, 7, 9}},
      {29, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 29}},
      {3, 1, {3}},
      {0, 8, {}},
      {5, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.strokes) + " strokes in " + std::to_string(c.room));
    EXPECT_EQ(SheetLayout::Steps(c.strokes, c.room), c.steps);
  }
}

// Counts of each kind of cell in a row.
struct RowShape {
  std::size_t steps = 0, traces = 0, empties = 0;
};

// A comparison adds 1 or 0 to its count. The model is not counted, as the test checks it by its
// place at the front.
RowShape Shape(const std::vector<SheetCell>& cells) {
  RowShape shape;
  for (const SheetCell& cell : cells) {
    shape.steps += cell.kind == SheetCellKind::kStep;
    shape.traces += cell.kind == SheetCellKind::kTrace;
    shape.empties += cell.kind == SheetCellKind::kEmpty;
  }
  return shape;
}

// Steps are half as wide and half as high as a box, so four fit into one column and the rest of
// the row is whole boxes. For 学 on A4 that is 1 model, 2 columns for 8 steps, 3 traces and 4 empty
// boxes, the 10 columns of the row. 鬱 stops at 16 steps in 4 columns, leaving 1 + 4 + 3 + 2.
TEST(SheetLayoutTest, ARowIsModelStepsTracesThenEmptyBoxesToItsEnd) {
  const struct {
    const char* label;
    SheetPaper paper;
    int strokes;
    std::size_t steps, traces, empties;
  } cases[] = {
      {"一 on A4", {210, 297, 4, 4, 4, 4}, 1, 1, 3, 5},
      {"日 on A4 (4 strokes: one column)", {210, 297, 4, 4, 4, 4}, 4, 4, 3, 5},
      {"学 on A4 (8 strokes: two columns)", {210, 297, 4, 4, 4, 4}, 8, 8, 3, 4},
      {"鬱 on A4: the steps' room, the last whole", {210, 297, 4, 4, 4, 4}, 29, 16, 3, 2},
      {"no stroke data on A4", {210, 297, 4, 4, 4, 4}, 0, 0, 3, 6},
      {"鬱 on A6", {105, 148, 3, 3, 3, 3}, 29, 4, 2, 1},
      {"a card: no room for steps", {60, 100, 0, 0, 0, 0}, 10, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<SheetLayout> layout = SheetLayout::ForPaper(c.paper, false);
    ASSERT_TRUE(layout.has_value());
    // Row 2 is the third row, the last one the card has; a paper with fewer rows would not do
    // here.
    const std::vector<SheetCell> cells = layout->Cells(2, c.strokes);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().kind, SheetCellKind::kModel);
    const RowShape shape = Shape(cells);
    EXPECT_EQ(shape.steps, c.steps);
    EXPECT_EQ(shape.traces, c.traces);
    EXPECT_EQ(shape.empties, c.empties);

    const SheetRectMm row = layout->Row(2);
    // The kinds come in their order, the boxes left to right, none over
    // another, every one inside the row, the last at the row's end.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      ExpectInside(cells[i].box, row, "cell");
      if (i > 0) {
        // Compares the enum's values, so SheetCellKind must list its kinds in the order they stand
        // in a row.
        EXPECT_GE(static_cast<int>(cells[i].kind), static_cast<int>(cells[i - 1].kind));
      }
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(cells[i].box, cells[j].box)) << "over cell " << j;
      const double side = cells[i].kind == SheetCellKind::kStep ? layout->Box() / 2 : layout->Box();
      EXPECT_NEAR(cells[i].box.right - cells[i].box.left, side, 1e-9);
      EXPECT_NEAR(cells[i].box.bottom - cells[i].box.top, side, 1e-9);
    }
    EXPECT_NEAR(cells.back().box.right, row.right, 1e-9);
    // The steps end with the whole character.
    if (c.steps > 0) {
      int last = 0;
      for (const SheetCell& cell : cells) {
        if (cell.kind == SheetCellKind::kStep) last = cell.strokes;
      }
      EXPECT_EQ(last, c.strokes);
    }
  }
}

// A DevicePage holds the paper's size in pixels, the corner of the printable part, its size, and
// the dots per inch across and down. Pixels become millimetres as 2479 / 300 × 25.4 = 209.89. The
// device with 300 by 600 dpi would show the two directions being mixed up.
TEST(SheetLayoutTest, ADevicePageBecomesItsPaperAndBack) {
  // A4 at 300 dpi as the PDF printer reports it, its printable part from
  // (50, 50); and at 600 dpi with another corner.
  const struct {
    const char* label;
    core::DevicePage page;
    double width, height;
  } cases[] = {
      {"A4 300 dpi", {2479, 3508, 50, 50, 2379, 3408, 300, 300}, 209.89, 297.01},
      {"Letter 600 dpi", {5100, 6600, 100, 120, 4900, 6360, 600, 600}, 215.9, 279.4},
      {"a device of unequal resolutions", {2550, 6600, 0, 0, 2550, 6600, 300, 600}, 215.9, 279.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<SheetPaper> paper = core::PaperOfDevice(c.page);
    ASSERT_TRUE(paper.has_value());
    EXPECT_NEAR(paper->width, c.width, 0.01);
    EXPECT_NEAR(paper->height, c.height, 0.01);
    const std::optional<SheetLayout> layout = SheetLayout::ForPaper(*paper, false);
    ASSERT_TRUE(layout.has_value());
    const core::SheetDeviceScale scale = core::SheetDeviceScale::OfDevice(c.page);
    // The rows land inside the printable part, in the device's pixels.
    for (std::size_t r = 0; r < layout->RowsPerPage(); ++r) {
      const core::SheetRectPx row = core::ToDevice(layout->Row(r), scale);
      // Pixels are counted from the corner of the printable part, not of the paper, so the limits
      // are 0 and the printable size.
      EXPECT_GE(row.left, 0);
      EXPECT_GE(row.top, 0);
      EXPECT_LE(row.right, c.page.printableWidth);
      EXPECT_LE(row.bottom, c.page.printableHeight);
    }
    // A box of 18 mm is 18 mm on the device too.
    const core::SheetRectPx box = core::ToDevice(layout->Cells(0, 0)[0].box, scale);
    // One pixel at 300 dpi is 25.4 / 300, about 0.085 mm, so the tolerance of 0.1 leaves room for
    // rounding by a single pixel.
    EXPECT_NEAR((box.right - box.left) * 25.4 / c.page.dpiX, layout->Box(), 0.1);
    EXPECT_NEAR((box.bottom - box.top) * 25.4 / c.page.dpiY, layout->Box(), 0.1);
  }
}

// The offset and the printable size together may not exceed the paper: 100 + 2479 is more than
// 2479. In the last case the sum, 4'294'966'000, does not fit a signed 32-bit number; wrapped to
// −1296 it would seem to lie within the paper. A resolution of 0 has to be caught before anything
// is divided by it.
TEST(SheetLayoutTest, FiguresNoPaperHasAreRefused) {
  const struct {
    const char* label;
    core::DevicePage page;
  } cases[] = {
      {"no resolution", {2479, 3508, 0, 0, 2479, 3508, 0, 300}},
      {"no paper", {0, 3508, 0, 0, 10, 3508, 300, 300}},
      {"printable part beyond the paper", {2479, 3508, 100, 0, 2479, 3508, 300, 300}},
      {"negative offset", {2479, 3508, -5, 0, 2000, 3508, 300, 300}},
      {"overflowing sum", {2479, 3508, 2147483000, 0, 2147483000, 3508, 300, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(core::PaperOfDevice(c.page).has_value());
  }
}

}  // namespace

namespace {

// Ranges count from 1 and include both ends, while the result holds page indexes from 0. Pages
// come in the order they are first asked for. No ranges at all means every page, but ranges that
// name no page of the sheet give nothing, so the two must not be confused. A range starting at 0
// is dropped whole and not cut to begin at 1.
TEST(SheetLayoutTest, ThePrintDialogsRangesPickPagesOnceEach) {
  using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
  const struct {
    const char* label;
    Ranges ranges;
    std::size_t pageCount;
    std::vector<std::size_t> pages;
  } cases[] = {
      {"no ranges: every page", {}, 3, {0, 1, 2}},
      {"one page", {{2, 2}}, 3, {1}},
      {"ranges in the user's order", {{3, 3}, {1, 2}}, 3, {2, 0, 1}},
      {"overlapping ranges give a page once", {{1, 2}, {2, 3}}, 3, {0, 1, 2}},
      {"a range beyond the sheet is cut", {{2, 9}}, 3, {1, 2}},
      {"wholly beyond the sheet: nothing", {{5, 9}}, 3, {}},
      {"a reversed or zero range is none", {{3, 1}, {0, 1}}, 3, {}},
      {"no pages", {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::SheetPagesToPrint(c.ranges, c.pageCount), c.pages);
  }
}

}  // namespace

namespace {

// The print dialog's page numbers are those of the paper printed on, which
// lays the sheet out anew: 80 characters (小学1年) are eight A4 pages in the
// preview, five on A3 and twelve on A5.
TEST(SheetLayoutTest, APageRangeTakesThePagesOfThePaperPrintedOn) {
  using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
  constexpr std::size_t kCharacters = 80;
  const SheetPaper a4{210, 297, 4.2, 4.2, 4.2, 4.2}, a3{297, 420, 4.2, 4.2, 4.2, 4.2}, a5{148, 210, 4.2, 4.2, 4.2, 4.2};
  const struct {
    const char* label;
    SheetPaper paper;
    Ranges ranges;
    std::size_t pageCount;
    // The characters printed, each page's first and one past its last.
    std::vector<std::pair<std::size_t, std::size_t>> printed;
  } cases[] = {
      {"A4, pages 6-8", a4, {{6, 8}}, 8, {{55, 66}, {66, 77}, {77, 80}}},
      {"A3, pages 6-8: none", a3, {{6, 8}}, 5, {}},
      {"A3, page 3: its own characters, not A4's third page's", a3, {{3, 3}}, 5, {{34, 51}}},
      {"A3, pages 4-8: the two it has", a3, {{4, 8}}, 5, {{51, 68}, {68, 80}}},
      {"A5, pages 11-12: beyond the preview's eight", a5, {{11, 12}}, 12, {{70, 77}, {77, 80}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<SheetLayout> layout = SheetLayout::ForPaper(c.paper, false);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->PageCount(kCharacters), c.pageCount);
    std::vector<std::pair<std::size_t, std::size_t>> printed;
    // The ranges are matched against the page count of this paper's own layout. A3 has 17 rows, so
    // 80 characters make five pages: page 3 begins at 2 × 17 = 34, and of pages 4 to 8 only 4 and
    // 5 exist. A5 has 7 rows and twelve pages, so page 11 begins at 70.
    for (std::size_t page : core::SheetPagesToPrint(c.ranges, layout->PageCount(kCharacters))) {
      printed.emplace_back(layout->FirstOnPage(page), layout->EndOfPage(page, kCharacters));
    }
    EXPECT_EQ(printed, c.printed);
  }
}

}  // namespace
