#pragma once
// The sheet window's picture of one page: the paper in white on grey, as
// large as the control lets it be, drawn by the same code as the printed
// page at the screen's pixels.
#include <cstddef>
#include <functional>
#include <optional>

#include "core/sheet_layout.h"
#include "forms/handles.h"
#include "forms/painted_control.h"
#include "sheet/sheet_page.h"

namespace sheet {

class TSheetPreview : public forms::TPaintedControl {
 public:
  explicit TSheetPreview(forms::TForm& owner);

  // The page to show of a sheet; `content` and `words` stay the caller's
  // and must outlive the next paint.
  void Show(const SheetContent* content, const SheetWords* words, const core::SheetPaper& paper,
            const core::SheetLayout* layout, std::size_t page);
  // Where the paper lies in the client area, in pixels.
  RECT PaperRect() const;

  // ←, →, PageUp, PageDown, Home, End: the page asked for, as a move.
  std::function<void(int move)> OnPageKey;
  // The window's timers arrive here (the sheet window prints a page on each).
  std::function<void(UINT_PTR id)> OnTimer;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc) override;

 private:
  const SheetContent* content_ = nullptr;
  const SheetWords* words_ = nullptr;
  const core::SheetLayout* layout_ = nullptr;
  core::SheetPaper paper_;
  std::size_t page_ = 0;
  // The page as last drawn, kept while neither the page nor the size
  // changes: a repaint (a box moved over the window) only copies it.
  forms::UniqueBitmap picture_;
  SIZE pictureSize_{};
  std::optional<std::size_t> picturePage_;
  // Where each row's character is drawn once for its boxes.
  SheetStrokeImage strokeImage_;
};

// The moves the page keys ask for.
inline constexpr int kPageFirst = -1000000;
inline constexpr int kPageLast = 1000000;
// A key of the sheet window that moves the page; 0 for any other.
int PageMove(WPARAM key);

}  // namespace sheet
