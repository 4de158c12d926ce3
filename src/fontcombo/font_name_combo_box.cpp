#include "fontcombo/font_name_combo_box.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "core/font_catalogue.h"
#include "fontcombo/font_catalogue_win.h"
#include "fontcombo/font_name_compare.h"
#include "fontcombo/font_name_lists.h"
#include "forms/code_page.h"

namespace fontcombo {
namespace {

using core::TFontNameFilter;
using core::TFontNameFilters;

constexpr DWORD kComboStyle =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL | WS_VSCROLL;

// The font never grows past the items, but stays readable.
constexpr int kSmallestFontHeight = 12;
// The selection field's borders: a control of height h shows items of h - 6.
constexpr int kFieldBorders = 6;

// A face has one kind, so asking for two at once could list nothing: the
// kind just added wins over the one held before.
TFontNameFilters RestrictToOneKind(TFontNameFilters wanted, TFontNameFilters present) {
  for (TFontNameFilter kind : {TFontNameFilter::fnfDevice, TFontNameFilter::fnfVector, TFontNameFilter::fnfRaster,
                               TFontNameFilter::fnfTrueType}) {
    if (wanted.Has(kind) && !present.Has(kind)) return (wanted & core::kAttributeFontNameFilters).With(kind);
  }
  return wanted;
}

}  // namespace

TFontNameComboBox::TFontNameComboBox(forms::TForm& owner) : TFontNameComboBox(owner, FontCatalogue()) {}

TFontNameComboBox::TFontNameComboBox(forms::TForm& owner, const std::vector<core::FontFace>& catalogue)
    : TCustomComboBox(owner, kComboStyle), catalogue_(catalogue) {
  invisibleFontNames_.OnChange = [this] { InvisibleNamesChanged(); };
  visibleFontNames_.OnChange = [this] { VisibleNamesChanged(); };
  if (HandleAllocated()) RefillItems();
}

void TFontNameComboBox::HandleCreated() {
  TCustomComboBox::HandleCreated();
  RefillItems();
}

TFontNameComboBox::~TFontNameComboBox() {
  // A change control on another form would otherwise keep notifying a
  // control that is gone.
  if (changeControl_) changeControl_->RemoveFreeNotification(this);
}

void TFontNameComboBox::SetChangeControl(forms::TControl* control) {
  if (control == changeControl_) return;
  if (changeControl_) changeControl_->RemoveFreeNotification(this);
  changeControl_ = control;
  if (changeControl_) {
    changeControl_->FreeNotification(this);
    SetValue(changeControl_->Font().Name());
  }
}

void TFontNameComboBox::Notification(forms::TControl* component, forms::TOperation operation) {
  if (operation == forms::TOperation::opRemove && component == changeControl_) changeControl_ = nullptr;
  TCustomComboBox::Notification(component, operation);
}

void TFontNameComboBox::SetCollectFilters(TFontNameFilters filters) {
  if (filters == collectFilters_) return;
  collectFilters_ = filters;
  RefillItems();
}

void TFontNameComboBox::SetExclusiveFilters(TFontNameFilters filters) {
  if (filters == exclusiveFilters_) return;
  exclusiveFilters_ = RestrictToOneKind(filters, exclusiveFilters_);
  RefillItems();
}

std::wstring TFontNameComboBox::Value() const {
  const int index = ItemIndex();
  return index < 0 ? std::wstring() : ItemText(index);
}

void TFontNameComboBox::SetValue(std::wstring_view name) {
  if (loading_) {
    loadedValue_.assign(name);
    return;
  }
  const int found = FindStringExact(name);
  const int index = found < 0 ? 0 : found;
  // With an empty list index 0 selects nothing, yet it differs from "no
  // selection" and so still counts as a change.
  if (index == ItemIndex()) return;
  SetItemIndex(index);
  ApplySelection();
}

void TFontNameComboBox::SetIconVisible(bool visible) {
  if (visible == iconVisible_) return;
  iconVisible_ = visible;
  Invalidate();
}

void TFontNameComboBox::SetTextFontFace(bool ownFace) {
  if (ownFace == textFontFace_) return;
  textFontFace_ = ownFace;
  Invalidate();
}

void TFontNameComboBox::SetIconPriority(TFontIconPriority priority) {
  if (priority == iconPriority_) return;
  iconPriority_ = priority;
  Invalidate();
}

void TFontNameComboBox::SetInvisibleFontNames(const std::vector<std::wstring>& names) {
  if (invisibleFontNames_.SameContents(names)) return;
  // Assign raises the list's own notice, which removes and refills once;
  // this does it once more, as a write of the whole list always has.
  invisibleFontNames_.Assign(names);
  RemoveFontNames(visibleFontNames_, invisibleFontNames_);
  RefillItems();
}

void TFontNameComboBox::SetVisibleFontNames(const std::vector<std::wstring>& names) {
  if (visibleFontNames_.SameContents(names)) return;
  visibleFontNames_.Assign(names);
  RemoveFontNames(invisibleFontNames_, visibleFontNames_);
  RefillItems();
}

void TFontNameComboBox::InvisibleNamesChanged() {
  RemoveFontNames(visibleFontNames_, invisibleFontNames_);
  RefillItems();
}

void TFontNameComboBox::VisibleNamesChanged() {
  RemoveFontNames(invisibleFontNames_, visibleFontNames_);
  RefillItems();
}

void TFontNameComboBox::SetItemHeight(int height) {
  if (height <= 0 || height == ItemHeight()) return;
  const std::wstring saved = SaveSelection();
  TCustomComboBox::SetItemHeight(height);
  if (ItemHeight() < std::abs(Font().Height())) {
    Font().SetHeight(-std::max(ItemHeight(), kSmallestFontHeight));
  }
  // A font made smaller comes back through FontChanged, which lifts items
  // below 12 pixels to the font. A font already 12 high does not change
  // and sends no notice, so lift them here too.
  FitItemsToFont();
  RestoreSelection(saved);
}

void TFontNameComboBox::FitItemsToFont() {
  const int fontHeight = std::abs(Font().Height());
  if (ItemHeight() < fontHeight) SetItemHeight(fontHeight);
}

void TFontNameComboBox::SetBounds(int left, int top, int width, int height) {
  TCustomComboBox::SetBounds(left, top, width, height);
  // Bounds are the screen's pixels, ItemHeight is designed at 96 dpi.
  const int designHeight = MulDiv(height, 96, Dpi());
  if (designHeight > kFieldBorders) SetItemHeight(designHeight - kFieldBorders);
}

void TFontNameComboBox::FontChanged() {
  TCustomComboBox::FontChanged();
  FitItemsToFont();
}

void TFontNameComboBox::BeginLoading() { loading_ = true; }

void TFontNameComboBox::Loaded() {
  loading_ = false;
  RefillItems();
  SetValue(loadedValue_);
}

void TFontNameComboBox::RefillItems() {
  if (loading_) return;
  const std::wstring saved = SaveSelection();
  try {
    FillItems();
  } catch (...) {
    RestoreSelection(saved);
    throw;
  }
  RestoreSelection(saved);
}

void TFontNameComboBox::FillItems() {
  UpdateScope update(*this);
  ClearItems();
  items_.clear();
  items_ = core::FillFontNames(catalogue_, FaceNamesOf(visibleFontNames_), FaceNamesOf(invisibleFontNames_),
                               collectFilters_, exclusiveFilters_, &CompareFontNames);
  try {
    for (const core::FontFace& face : items_) AddItem(forms::FromU16(face.name), static_cast<LPARAM>(face.flags));
  } catch (...) {
    // Drawing reads the faces by list index: keep them in step with what
    // made it into the list.
    items_.resize(static_cast<std::size_t>(ItemCount()));
    throw;
  }
}

std::wstring TFontNameComboBox::SaveSelection() const { return HandleAllocated() ? Value() : std::wstring(); }

void TFontNameComboBox::RestoreSelection(const std::wstring& savedValue) {
  if (HandleAllocated()) SetValue(savedValue);
}

void TFontNameComboBox::ApplySelection() {
  if (changeControl_) changeControl_->Font().SetName(Value());
  if (OnChange) OnChange();
}

void TFontNameComboBox::Click() {
  ApplySelection();
  TCustomComboBox::Click();
}

void TFontNameComboBox::DrawComboItem(const forms::TItemCanvas& canvas, int index, RECT rect, UINT) {
  DrawFontNameItem(canvas, faceFonts_, textFontFace_, collectFilters_, rect, index, items_, iconPriority_,
                   iconVisible_, Enabled());
}

std::optional<LRESULT> TFontNameComboBox::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENABLE) {
    // The items are drawn grey while disabled: every one must be redrawn.
    const LRESULT result = CallDefault(message, wParam, lParam);
    Invalidate();
    return result;
  }
  return TCustomComboBox::HandleOwnMessage(message, wParam, lParam);
}

}  // namespace fontcombo
