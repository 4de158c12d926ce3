/*
 * Lays out a practice sheet in millimetres, one row of boxes for each character, and converts it
 * to printer dots. PaperOfDevice turns a device's dots into paper measures, ForPaper fixes the box
 * size, columns and rows from them, and Row, InfoBand and Cells derive positions from those stored
 * values. ToDevice then brings the rectangles back to dots, measured from the printable corner. A
 * paper that cannot hold the least grid yields no layout.
 */
#include "core/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

constexpr double kMmPerInch = 25.4;
// Room for rounding: 190 mm holds ten 19 mm boxes, not nine and a bit.
constexpr double kSlack = 1e-9;

int FittingCount(double room, double each) { return static_cast<int>(std::floor(room / each + kSlack)); }

}  // namespace

// Refuses a page whose printable area reaches past the paper, which would make an unprintable edge
// negative. At 600 dpi, a paper 4960 dots wide with 4760 printable from dot 100 leaves 100 dots on
// the right, about 4.23 mm.
std::optional<SheetPaper> PaperOfDevice(const DevicePage& page) {
  if (page.dpiX <= 0 || page.dpiY <= 0 || page.paperWidth <= 0 || page.paperHeight <= 0) return std::nullopt;
  if (page.printableWidth <= 0 || page.printableHeight <= 0 || page.printableLeft < 0 || page.printableTop < 0) {
    return std::nullopt;
  }
  // In 64 bits: a driver may report anything.
  const long long right = static_cast<long long>(page.printableLeft) + page.printableWidth;
  const long long bottom = static_cast<long long>(page.printableTop) + page.printableHeight;
  if (right > page.paperWidth || bottom > page.paperHeight) return std::nullopt;
  const double mmX = kMmPerInch / page.dpiX, mmY = kMmPerInch / page.dpiY;
  SheetPaper paper;
  paper.width = page.paperWidth * mmX;
  paper.height = page.paperHeight * mmY;
  paper.unprintableLeft = page.printableLeft * mmX;
  paper.unprintableTop = page.printableTop * mmY;
  paper.unprintableRight = static_cast<double>(page.paperWidth - right) * mmX;
  paper.unprintableBottom = static_cast<double>(page.paperHeight - bottom) * mmY;
  return paper;
}

std::optional<SheetLayout> SheetLayout::ForPaper(const SheetPaper& paper, bool info) {
  // Written as !(x > 0) so that a NaN is refused too.
  if (!(paper.width > 0) || !(paper.height > 0)) return std::nullopt;
  const double left = std::max(kSheetMarginMm, paper.unprintableLeft);
  const double top = std::max(kSheetMarginMm, paper.unprintableTop);
  const double right = paper.width - std::max(kSheetMarginMm, paper.unprintableRight);
  const double bottom = paper.height - std::max(kSheetMarginMm, paper.unprintableBottom);
  const double width = right - left;
  if (!(width > 0) || !(bottom - top > 0)) return std::nullopt;

  // Full-sized boxes while a row with steps fits (the model, a column of
  // steps, two traces, an empty box); a narrower paper gets smaller boxes,
  // down to the smallest that is still written in.
  constexpr int kRowWithSteps = 5;
  double box = kSheetBoxMm;
  int columns = FittingCount(width, box);
  if (columns < kRowWithSteps) {
    // A fifth of the width gives exactly five columns unless the minimum size is larger, and then
    // fewer fit. The slack in FittingCount matters here, since width / box may come out just under
    // 5.
    box = std::max(kSheetMinBoxMm, width / kRowWithSteps);
    columns = FittingCount(width, box);
  }
  if (columns < kSheetMinColumns) return std::nullopt;

  const double rowHeight = box + (info ? kSheetInfoMm : 0);
  const double rowsRoom = bottom - top - kSheetHeaderMm - kSheetFooterMm;
  // The last row needs no gap below it, so one gap is added to the room before dividing. With rows
  // of 20 mm, gaps of 4 and a room of 92, 96 / 24 gives 4 rows, where 92 / 24 would give 3.
  const int rows = FittingCount(rowsRoom + kSheetRowGapMm, rowHeight + kSheetRowGapMm);
  if (rows < 1) return std::nullopt;

  SheetLayout layout;
  layout.paper_ = paper;
  layout.info_ = info;
  layout.box_ = box;
  layout.columns_ = columns;
  layout.rowsPerPage_ = static_cast<std::size_t>(rows);
  // The width left over is split evenly, and right_ follows from the boxes, so header and footer
  // line up with the rows.
  layout.left_ = left + (width - columns * box) / 2;
  layout.right_ = layout.left_ + columns * box;
  layout.top_ = top;
  layout.bottom_ = bottom;
  return layout;
}

// Rounds up: 21 characters at 10 rows a page take 3 pages, and none take 0. ForPaper's refusal of
// less than one row keeps the divisor above zero.
std::size_t SheetLayout::PageCount(std::size_t characters) const {
  return (characters + rowsPerPage_ - 1) / rowsPerPage_;
}

// Pages count from 0, and the result is one past the page's last character.
std::size_t SheetLayout::EndOfPage(std::size_t page, std::size_t characters) const {
  return std::min(characters, (page + 1) * rowsPerPage_);
}

SheetRectMm SheetLayout::Header() const { return {left_, top_, right_, top_ + kSheetHeaderMm - kSheetRowGapMm}; }

SheetRectMm SheetLayout::Footer() const { return {left_, bottom_ - kSheetFooterMm, right_, bottom_}; }

SheetRectMm SheetLayout::Row(std::size_t row) const {
  // This pitch must agree with the row height and gap ForPaper counted with, or the last rows
  // would run into the footer.
  const double pitch = box_ + (info_ ? kSheetInfoMm : 0) + kSheetRowGapMm;
  const double top = top_ + kSheetHeaderMm + static_cast<double>(row) * pitch;
  return {left_, top, right_, top + box_};
}

SheetRectMm SheetLayout::InfoBand(std::size_t row) const {
  const SheetRectMm boxes = Row(row);
  return {left_, boxes.bottom, right_, boxes.bottom + (info_ ? kSheetInfoMm : 0)};
}

// When the strokes outnumber the room, the last place goes to the finished character: 10 strokes
// in a room of 6 give 1 to 5, then 10.
std::vector<int> SheetLayout::Steps(int strokes, int room) {
  std::vector<int> steps;
  if (strokes <= 0 || room <= 0) return steps;
  const int oneByOne = strokes <= room ? strokes : room - 1;
  for (int s = 1; s <= oneByOne; ++s) steps.push_back(s);
  if (oneByOne < strokes) steps.push_back(strokes);
  return steps;
}

std::vector<SheetCell> SheetLayout::Cells(std::size_t row, int strokes) const {
  const SheetRectMm band = Row(row);
  const auto column = [&](int i) {
    return SheetRectMm{band.left + i * box_, band.top, band.left + (i + 1) * box_, band.bottom};
  };
  std::vector<SheetCell> cells;
  cells.push_back({SheetCellKind::kModel, column(0), strokes});

  const bool wide = columns_ >= kSheetWideColumns;
  const int traces = std::min(wide ? 3 : 2, columns_ - 2);
  const int leastEmpty = wide ? 2 : 1;
  // Traces and the least number of empty boxes are set aside before steps get any columns. Five
  // columns, when not counted as wide, leave 5 - 1 - 2 - 1 = 1 for steps.
  const int stepRoom = std::max(0, columns_ - 1 - traces - leastEmpty);
  int stepColumns = 0;
  if (strokes > 0 && stepRoom > 0) {
    stepColumns = std::min((strokes + kSheetStepsPerColumn - 1) / kSheetStepsPerColumn, stepRoom);
    const std::vector<int> steps = Steps(strokes, stepColumns * kSheetStepsPerColumn);
    const double half = box_ / 2;
    const std::size_t perLine = static_cast<std::size_t>(stepColumns) * 2;
    for (std::size_t k = 0; k < steps.size(); ++k) {
      // Steps run across all step columns before starting the next line. With two columns a line
      // holds 4, so k = 5 is the second half box of the second line.
      const double x = band.left + box_ + static_cast<double>(k % perLine) * half;
      const double y = band.top + static_cast<double>(k / perLine) * half;
      cells.push_back({SheetCellKind::kStep, {x, y, x + half, y + half}, steps[k]});
    }
  }
  int i = 1 + stepColumns;
  for (int t = 0; t < traces; ++t, ++i) cells.push_back({SheetCellKind::kTrace, column(i), strokes});
  // Columns the steps did not need end up here as further empty boxes.
  for (; i < columns_; ++i) cells.push_back({SheetCellKind::kEmpty, column(i), 0});
  return cells;
}

SheetDeviceScale SheetDeviceScale::OfDevice(const DevicePage& page) {
  SheetDeviceScale scale;
  if (page.dpiX <= 0 || page.dpiY <= 0) return scale;
  scale.dotsX = page.dpiX / kMmPerInch;
  scale.dotsY = page.dpiY / kMmPerInch;
  // Device coordinates start at the printable corner, not the paper's, so X and Y subtract this
  // offset.
  scale.originX = page.printableLeft / scale.dotsX;
  scale.originY = page.printableTop / scale.dotsY;
  return scale;
}

int SheetDeviceScale::X(double mm) const { return static_cast<int>(std::lround((mm - originX) * dotsX)); }

int SheetDeviceScale::Y(double mm) const { return static_cast<int>(std::lround((mm - originY) * dotsY)); }

// Each edge is rounded by itself rather than a width, so neighbouring boxes that share an edge in
// millimetres meet on the same dot.
SheetRectPx ToDevice(const SheetRectMm& rect, const SheetDeviceScale& scale) {
  return {scale.X(rect.left), scale.Y(rect.top), scale.X(rect.right), scale.Y(rect.bottom)};
}

// Ranges count pages from 1 with both ends included, while the result counts from 0. Pages keep
// the order first asked for, without repeats: 3 to 4, then 1 to 3, of 3 pages gives 2, 0, 1. No
// ranges means the whole sheet, but ranges that match nothing give an empty list.
std::vector<std::size_t> SheetPagesToPrint(const std::vector<std::pair<std::size_t, std::size_t>>& ranges,
                                           std::size_t pageCount) {
  std::vector<std::size_t> pages;
  if (ranges.empty()) {
    for (std::size_t p = 0; p < pageCount; ++p) pages.push_back(p);
    return pages;
  }
  for (const auto& [first, last] : ranges) {
    if (first == 0 || first > last) continue;
    for (std::size_t p = first; p <= last && p <= pageCount; ++p) {
      if (std::find(pages.begin(), pages.end(), p - 1) == pages.end()) pages.push_back(p - 1);
    }
  }
  return pages;
}

}  // namespace core
