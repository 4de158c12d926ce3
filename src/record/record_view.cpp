/*
 * Paints the record through a bitmap kept between paints, so that uncovering the window costs only
 * a copy. `drawn_` tells whether the bitmap still holds the current picture. A new record, a
 * redraw request or a size change clears it, and the next paint draws again.
 */
#include "record/record_view.h"

#include <algorithm>

namespace record {
namespace {

constexpr wchar_t kViewClassName[] = L"MiharukaRecordView";

}  // namespace

TRecordView::TRecordView(forms::TForm& owner) : TPaintedControl(owner) {
  RegisterPaintedClass(kViewClassName);
  SetNativeClass(kViewClassName, WS_VISIBLE | WS_TABSTOP, 0);
}

// Copies the record but keeps only the address of `texts`, which must outlive the view's use of
// it.
void TRecordView::Show(const core::review::ReviewRecord& record, const RecordTexts& texts) {
  record_ = record;
  texts_ = &texts;
  drawn_ = false;
  SetText(RecordSummary(record_, texts));
  Invalidate();
}

void TRecordView::Redraw() {
  drawn_ = false;
  Invalidate();
}

void TRecordView::Paint(HDC dc) {
  const int width = std::max(Width(), 1), height = std::max(Height(), 1);
  if (!picture_ || pictureSize_.cx != width || pictureSize_.cy != height) {
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    picture_.Reset(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    pictureSize_ = {width, height};
    drawn_ = false;
  }
  forms::UniqueDc memory(CreateCompatibleDC(dc));
  forms::ScopedSelect bitmap(memory.Get(), picture_.Get());
  if (!drawn_) {
    RECT all{0, 0, width, height};
    SetDCBrushColor(memory.Get(), kRecordBackground);
    FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (texts_) {
      // Until a first record arrives there are no texts, and the picture is plain background.
      fonts_.Make(Dpi());
      DrawRecord(memory.Get(), Layout(), record_, *texts_, fonts_);
    }
    drawn_ = true;
  }
  BitBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
}

std::optional<LRESULT> TRecordView::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // Without a handler, Escape goes on to the base class.
      if (wParam == VK_ESCAPE && OnEscape) {
        OnEscape();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      SetFocus();
      return 0;
    case WM_SIZE:
      drawn_ = false;
      break;
    default:
      break;
  }
  return TPaintedControl::HandleOwnMessage(message, wParam, lParam);
}

}  // namespace record
