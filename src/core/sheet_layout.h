// The practice sheet's page: where the header, the footer, each row and each
// box of a row lie on a paper of any size, and how many pages a number of
// characters takes. Worked out in millimetres on the paper, so that the
// screen's preview and the printer lay out the same page, and then turned
// into a device's pixels.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace core {

// A box's side where the paper has room for it, and the smallest side a
// paper too narrow for that is given before it is refused.
inline constexpr double kSheetBoxMm = 18.0;
inline constexpr double kSheetMinBoxMm = 12.0;
// No ink nearer the paper's edge than this, whatever the printer could reach.
inline constexpr double kSheetMarginMm = 10.0;
inline constexpr double kSheetHeaderMm = 14.0;
inline constexpr double kSheetFooterMm = 8.0;
inline constexpr double kSheetRowGapMm = 4.0;
// Under a row, with the characters' facts on: two lines of small type.
inline constexpr double kSheetInfoMm = 7.0;
// A row needs the model, a trace copy and an empty box at least.
inline constexpr int kSheetMinColumns = 3;
// A row of this many columns or more has three trace copies, else two.
inline constexpr int kSheetWideColumns = 8;
// Step boxes are half a box: two lines of them, two to a column.
inline constexpr int kSheetStepsPerColumn = 4;

// A rectangle on the paper, in millimetres from its top left corner.
struct SheetRectMm {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  friend bool operator==(const SheetRectMm&, const SheetRectMm&) = default;
};

// The paper and the part of it the printer can reach, in millimetres.
struct SheetPaper {
  double width = 0;
  double height = 0;
  // The unprintable strips along each edge.
  double unprintableLeft = 0;
  double unprintableTop = 0;
  double unprintableRight = 0;
  double unprintableBottom = 0;
};

// A printer's (or any device's) page as the system reports it, in its
// pixels: the whole paper, the offset of the printable part (where the
// device's origin lies) and its size, and the pixels per inch.
struct DevicePage {
  int paperWidth = 0;
  int paperHeight = 0;
  int printableLeft = 0;
  int printableTop = 0;
  int printableWidth = 0;
  int printableHeight = 0;
  int dpiX = 0;
  int dpiY = 0;
};

// The paper of a device page; nothing when the figures cannot be a paper
// (no resolution, an empty or negative size, a printable part outside it).
std::optional<SheetPaper> PaperOfDevice(const DevicePage& page);

enum class SheetCellKind { kModel, kStep, kTrace, kEmpty };

struct SheetCell {
  SheetCellKind kind = SheetCellKind::kEmpty;
  SheetRectMm box;
  // A step: the strokes it shows (the last of them new).
  int strokes = 0;
  friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

class SheetLayout {
 public:
  // The layout for `paper`, with room for the characters' facts under each
  // row when `info`; nothing when not even one row of the narrowest kind
  // fits within the margins.
  static std::optional<SheetLayout> ForPaper(const SheetPaper& paper, bool info);

  double Box() const { return box_; }
  int Columns() const { return columns_; }
  std::size_t RowsPerPage() const { return rowsPerPage_; }
  std::size_t PageCount(std::size_t characters) const;
  // The characters of page `page` (from 0): the first and one past the last.
  std::size_t FirstOnPage(std::size_t page) const { return page * rowsPerPage_; }
  std::size_t EndOfPage(std::size_t page, std::size_t characters) const;

  // Within the margins: the top strip, the bottom strip.
  SheetRectMm Header() const;
  SheetRectMm Footer() const;
  // The boxes' band of the row `row` of a page (from 0), and the strip under
  // it for the facts (empty without them).
  SheetRectMm Row(std::size_t row) const;
  SheetRectMm InfoBand(std::size_t row) const;

  // The boxes of a row for a character of `strokes` strokes (0: no stroke
  // data), left to right: the model, the steps (top line, then bottom), the
  // trace copies, the empty boxes to the row's end.
  std::vector<SheetCell> Cells(std::size_t row, int strokes) const;

  // The strokes each step shows for a character of `strokes` strokes given
  // room for `room` steps: all of them one by one when they fit, else the
  // first room - 1 and then the whole character.
  static std::vector<int> Steps(int strokes, int room);

 private:
  SheetPaper paper_;
  bool info_ = false;
  double box_ = 0;
  int columns_ = 0;
  std::size_t rowsPerPage_ = 0;
  double left_ = 0;   // the rows' left edge, centred
  double top_ = 0;    // the margins' inner edges
  double right_ = 0;
  double bottom_ = 0;
};

// Turns the paper's millimetres into a device's pixels: `originX`/`originY`
// the millimetres of the paper where the device's pixel (0, 0) lies (the
// printable part's corner for a printer), `dotsX`/`dotsY` pixels per
// millimetre.
struct SheetDeviceScale {
  double originX = 0;
  double originY = 0;
  double dotsX = 1;
  double dotsY = 1;

  static SheetDeviceScale OfDevice(const DevicePage& page);
  int X(double mm) const;
  int Y(double mm) const;
};

struct SheetRectPx {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const SheetRectPx&, const SheetRectPx&) = default;
};
SheetRectPx ToDevice(const SheetRectMm& rect, const SheetDeviceScale& scale);

// The pages (from 0) of a sheet of `pageCount` pages that the print
// dialog's ranges (from 1, first and last, in the user's order) ask for,
// each once, in the order asked; all of them without ranges. Pages beyond
// the sheet are left out: the printer chosen may hold more on a page than
// the preview's did.
std::vector<std::size_t> SheetPagesToPrint(const std::vector<std::pair<std::size_t, std::size_t>>& ranges,
                                           std::size_t pageCount);

}  // namespace core
