/*
 * Shows one sheet page on screen and turns keys into page moves. Show stores what to draw and
 * marks the kept picture stale; the next Paint fills a bitmap of the control's size with the desk,
 * the paper and the page from DrawSheetPage, then copies it to the window. Later paints only copy,
 * until Show is called or the size changes. Page keys and timers go out through OnPageKey and
 * OnTimer.
 */
#include "sheet/sheet_preview.h"

#include <algorithm>
#include <cmath>

namespace sheet {
namespace {

constexpr wchar_t kPreviewClassName[] = L"MiharukaSheetPreview";
constexpr COLORREF kDesk = RGB(128, 128, 128);
constexpr COLORREF kPaper = RGB(255, 255, 255);
// Around the paper, at 96 dpi.
constexpr int kBorder = 8;

}  // namespace

int PageMove(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_PRIOR:
      return -1;
    case VK_RIGHT:
    case VK_NEXT:
      return 1;
    case VK_HOME:
      return kPageFirst;
    case VK_END:
      return kPageLast;
    default:
      return 0;
  }
}

TSheetPreview::TSheetPreview(forms::TForm& owner) : TPaintedControl(owner) {
  RegisterPaintedClass(kPreviewClassName);
  SetNativeClass(kPreviewClassName, WS_VISIBLE | WS_TABSTOP, 0);
}

// The layout is kept by pointer, so it too must outlive the next paint. The picture is marked
// stale even when the page number stays the same, since the content behind it may differ.
void TSheetPreview::Show(const SheetContent* content, const SheetWords* words, const core::SheetPaper& paper,
                         const core::SheetLayout* layout, std::size_t page) {
  content_ = content;
  words_ = words;
  paper_ = paper;
  layout_ = layout;
  page_ = page;
  picturePage_.reset();
  Invalidate();
}

// Fits the paper inside the border by the tighter side and centres it. At 96 dpi a 416 by 616
// control leaves 400 by 600; paper of 210 by 297 gets 400 / 210 pixels a millimetre and lies at 8,
// 25 to 408, 591. Paper without a size gives an empty rectangle, and Paint then shows the desk
// alone.
RECT TSheetPreview::PaperRect() const {
  const int border = MulDiv(kBorder, Dpi(), 96);
  const double roomW = std::max(1, Width() - 2 * border), roomH = std::max(1, Height() - 2 * border);
  if (!(paper_.width > 0) || !(paper_.height > 0)) return {};
  const double scale = std::min(roomW / paper_.width, roomH / paper_.height);
  const int w = static_cast<int>(std::lround(paper_.width * scale)), h = static_cast<int>(std::lround(paper_.height * scale));
  const int left = (Width() - w) / 2, top = (Height() - h) / 2;
  return {left, top, left + w, top + h};
}

void TSheetPreview::Paint(HDC dc) {
  const int width = std::max(Width(), 1), height = std::max(Height(), 1);
  if (!picture_ || pictureSize_.cx != width || pictureSize_.cy != height || picturePage_ != page_) {
    HDC screen = GetDC(nullptr);
    if (!picture_ || pictureSize_.cx != width || pictureSize_.cy != height) {
      picture_.Reset(CreateCompatibleBitmap(screen, width, height));
      pictureSize_ = {width, height};
    }
    ReleaseDC(nullptr, screen);
    forms::UniqueDc memory(CreateCompatibleDC(dc));
    forms::ScopedSelect bitmap(memory.Get(), picture_.Get());
    RECT all{0, 0, width, height};
    forms::UniqueBrush desk(CreateSolidBrush(kDesk));
    FillRect(memory.Get(), &all, desk.Get());
    const RECT paper = PaperRect();
    if (paper.right > paper.left && layout_ && content_ && words_) {
      forms::UniqueBrush white(CreateSolidBrush(kPaper));
      FillRect(memory.Get(), &paper, white.Get());
      // The paper's millimetres on the screen: its corner where the paper's
      // rectangle starts, as many pixels a millimetre as fill it.
      core::SheetDeviceScale scale;
      scale.dotsX = scale.dotsY = (paper.right - paper.left) / paper_.width;
      // The origin is in millimetres, not pixels: a left edge at pixel 8 with 400 / 210 dots gives
      // -4.2.
      scale.originX = -paper.left / scale.dotsX;
      scale.originY = -paper.top / scale.dotsY;
      const HRGN clip = CreateRectRgnIndirect(&paper);
      SelectClipRgn(memory.Get(), clip);
      // SelectClipRgn works on a copy of the region, so this one can go at once.
      DeleteObject(clip);
      DrawSheetPage(memory.Get(), scale, *layout_, *content_, *words_, page_, &strokeImage_);
      SelectClipRgn(memory.Get(), nullptr);
    }
    picturePage_ = page_;
  }
  // GDI lets a bitmap be selected into one DC at a time, so the drawing DC above has its own
  // scope, which ends before the picture is selected here.
  forms::UniqueDc memory(CreateCompatibleDC(dc));
  forms::ScopedSelect bitmap(memory.Get(), picture_.Get());
  BitBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
}

std::optional<LRESULT> TSheetPreview::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Without this answer a dialog's keyboard handling would take the arrow keys to move the
    // focus.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (const int move = PageMove(wParam); move != 0 && OnPageKey) {
        OnPageKey(move);
        return 0;
      }
      break;
    case WM_TIMER:
      if (OnTimer) OnTimer(wParam);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus();
      return 0;
    case WM_SIZE:
      picturePage_.reset();
      break;
    default:
      break;
  }
  return TPaintedControl::HandleOwnMessage(message, wParam, lParam);
}

}  // namespace sheet
