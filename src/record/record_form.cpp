/*
 * Builds the window around one view that fills its client area. Showing a record hands the deck's
 * computed figures to the view first and makes the window visible after. Size changes only move
 * the view. Escape travels back from the view through a callback that closes the form.
 */
#include "record/record_form.h"

#include <algorithm>
#include <utility>

#include "core/review/review_record.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace record {
namespace {

// The client area's first and least size, at 96 dpi.
constexpr int kFirstWidth = 760;
constexpr int kFirstHeight = 500;
constexpr int kLeastWidth = 480;
constexpr int kLeastHeight = 380;

forms::FormDesign RecordDesign(HWND owner) {
  forms::FormDesign design;
  design.caption = forms::LoadText(IDS_RECORD_CAPTION);
  design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  design.bounds = RECT{0, 0, kFirstWidth, kFirstHeight};
  design.clientSize = true;
  design.owner = owner;
  return design;
}

}  // namespace

TfrmRecord::TfrmRecord(forms::TApplication& application, HWND owner)
    : TForm(application, RecordDesign(owner)), view(*this), texts_(LoadRecordTexts()) {
  view.OnEscape = [this] { Close(); };
}

void TfrmRecord::OnResize() { view.SetBounds(0, 0, ClientWidth(), ClientHeight()); }

// The picture is asked for anew even if the size in pixels stays the same, since fonts and spacing
// depend on the density.
void TfrmRecord::OnDpiChanged() {
  OnResize();
  view.Redraw();
}

void TfrmRecord::OnGetMinMaxInfo(MINMAXINFO& info) {
  RECT least{0, 0, Scale(kLeastWidth), Scale(kLeastHeight)};
  // The limit counts the whole window in pixels, so frame and caption are added around the scaled
  // client size.
  AdjustWindowRectExForDpi(&least, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)), static_cast<UINT>(Dpi()));
  info.ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
}

void TfrmRecord::ShowRecord(const core::review::ReviewDeck& deck, std::size_t skipped, std::int64_t nowMs) {
  view.Show(core::review::MakeReviewRecord(deck, nowMs, skipped), texts_);
  Show();
  view.SetFocus();
}

}  // namespace record
