#include "forms/combo_box.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

namespace forms {
namespace {

// Puts back every DC setting an item drawing changed (font, colours,
// background mode), since the list box goes on drawing with that DC.
class ScopedDcState {
 public:
  explicit ScopedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~ScopedDcState() { if (saved_) RestoreDC(dc_, saved_); }
  ScopedDcState(const ScopedDcState&) = delete;
  ScopedDcState& operator=(const ScopedDcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

}  // namespace

TCustomComboBox::TCustomComboBox(TForm& owner, DWORD style) : TControl(owner) {
  SetNativeClass(L"COMBOBOX", style | WS_VISIBLE | WS_TABSTOP, 0);
}

void TCustomComboBox::HandleCreated() {
  // The native list measured its items before this object could answer;
  // tell it the height now.
  ApplyItemHeight();
}

int TCustomComboBox::ItemCount() const {
  if (!HandleAllocated()) return 0;
  const LRESULT count = SendMessageW(Handle(), CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

std::wstring TCustomComboBox::ItemText(int index) const {
  if (!HandleAllocated()) return {};
  const LRESULT length = SendMessageW(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

int TCustomComboBox::ItemIndex() const {
  if (!HandleAllocated()) return -1;
  return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index) {
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TCustomComboBox::FindStringExact(std::wstring_view text) const {
  if (!HandleAllocated()) return -1;
  const std::wstring wanted(text);
  return static_cast<int>(SendMessageW(Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(wanted.c_str())));
}

void TCustomComboBox::ClearItems() {
  if (HandleAllocated()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

void TCustomComboBox::AddItem(std::wstring_view text, LPARAM data) {
  if (!HandleAllocated()) return;
  const std::wstring item(text);
  const LRESULT index = SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  if (index == CB_ERR || index == CB_ERRSPACE) throw std::bad_alloc();
  SendMessageW(Handle(), CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

void TCustomComboBox::SetItemHeight(int height) {
  if (height <= 0) return;
  itemHeight_ = height;
  ApplyItemHeight();
}

void TCustomComboBox::SetDropDownCount(int count) {
  dropDownCount_ = std::max(count, 1);
  ApplyDroppedHeight();
}

bool TCustomComboBox::DroppedDown() const {
  return HandleAllocated() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool dropped) {
  if (HandleAllocated()) SendMessageW(Handle(), CB_SHOWDROPDOWN, dropped, 0);
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  ApplyDroppedHeight();
}

void TCustomComboBox::ApplyItemHeight() {
  if (!HandleAllocated()) return;
  // -1 is the selection field, 0 every item of a fixed-height list: the
  // field follows the items so the closed control shows one item exactly.
  SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(itemHeight_));
  SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, Scaled(itemHeight_));
  ApplyDroppedHeight();
}

void TCustomComboBox::ApplyDroppedHeight() {
  if (!HandleAllocated()) return;
  // The window height of a drop-down combo box is its height while the list
  // is open; the closed height follows the selection field. Common controls
  // 6 sizes the list by its minimum visible count instead, so set both.
  SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
  RECT closed{};
  GetWindowRect(Handle(), &closed);
  const int dropped = (closed.bottom - closed.top) + dropDownCount_ * Scaled(itemHeight_) + 2;
  SetWindowPos(Handle(), nullptr, 0, 0, closed.right - closed.left, dropped,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TCustomComboBox::UpdateScope::UpdateScope(TCustomComboBox& combo) : combo_(combo) {
  if (combo_.updateDepth_++ == 0 && combo_.HandleAllocated()) {
    SendMessageW(combo_.Handle(), WM_SETREDRAW, FALSE, 0);
  }
}

TCustomComboBox::UpdateScope::~UpdateScope() {
  if (--combo_.updateDepth_ == 0 && combo_.HandleAllocated()) {
    SendMessageW(combo_.Handle(), WM_SETREDRAW, TRUE, 0);
    combo_.Invalidate();
  }
}

void TCustomComboBox::HandleCommand(WORD notifyCode) {
  if (notifyCode == CBN_SELCHANGE) {
    Click();
    Change();
  }
}

void TCustomComboBox::Click() {
  if (OnClick) OnClick();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange();
}

void TCustomComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  // itemID is (UINT)-1 for the selection field when nothing is selected.
  const int index = static_cast<int>(item.itemID);
  const bool selected = index >= 0 && (item.itemState & ODS_SELECTED) != 0;
  TItemCanvas canvas;
  canvas.dc = item.hDC;
  canvas.font = &Font();
  canvas.dpi = Dpi();
  canvas.brushColor = selected ? GetSysColor(COLOR_HIGHLIGHT) : ColorToRgb(Color());
  canvas.fontColor = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorToRgb(Font().Color());
  {
    ScopedDcState state(item.hDC);
    SelectObject(item.hDC, Font().Handle(canvas.dpi));
    SelectObject(item.hDC, GetStockObject(DC_BRUSH));
    SetDCBrushColor(item.hDC, canvas.brushColor);
    SetTextColor(item.hDC, canvas.fontColor);
    SetBkColor(item.hDC, canvas.brushColor);
    DrawComboItem(canvas, index, item.rcItem, item.itemState);
  }
  if (item.itemState & ODS_FOCUS) {
    // The focus rectangle is an XOR pattern: black on white makes it the
    // inverse of whatever the item drew.
    ScopedDcState state(item.hDC);
    SetTextColor(item.hDC, RGB(0, 0, 0));
    SetBkColor(item.hDC, RGB(255, 255, 255));
    DrawFocusRect(item.hDC, &item.rcItem);
  }
}

void TCustomComboBox::DrawComboItem(const TItemCanvas& canvas, int index, RECT rect, UINT) {
  FillRect(canvas.dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  if (index < 0) return;
  const std::wstring text = ItemText(index);
  SetBkMode(canvas.dc, TRANSPARENT);
  rect.left += Scaled(2);
  DrawTextW(canvas.dc, text.c_str(), -1, &rect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void TCustomComboBox::MeasureItem(MEASUREITEMSTRUCT& item) { item.itemHeight = static_cast<UINT>(Scaled(itemHeight_)); }

std::optional<LRESULT> TCustomComboBox::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The drop-down list asks its combo box for its colours.
  if (message == WM_CTLCOLORLISTBOX) return reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(wParam)));
  return TControl::HandleOwnMessage(message, wParam, lParam);
}

void TCustomComboBox::FontChanged() {
  TControl::FontChanged();
  // WM_SETFONT lets a combo box measure its selection field anew from the
  // font; an owner-drawn one keeps the height it was given.
  ApplyItemHeight();
}

}  // namespace forms
