#pragma once
// A drop-down list of font face names, filled from the font catalogue
// through kind and name filters and drawn by the control itself, each name
// optionally in its own face and with a TrueType or printer icon.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_flags.h"
#include "fontcombo/face_font_cache.h"
#include "fontcombo/font_name_item.h"
#include "forms/combo_box.h"
#include "forms/string_list.h"

namespace fontcombo {

class TFontNameComboBox : public forms::TCustomComboBox {
 public:
  // Lists the faces of the process-wide catalogue.
  explicit TFontNameComboBox(forms::TForm& owner);
  // Lists the faces of `catalogue` (sorted by CompareFontNames), which must
  // outlive the control.
  TFontNameComboBox(forms::TForm& owner, const std::vector<core::FontFace>& catalogue);
  ~TFontNameComboBox() override;

  // The control whose font name follows every selection; not owned. Its
  // destruction clears the reference.
  forms::TControl* ChangeControl() const { return changeControl_; }
  void SetChangeControl(forms::TControl* control);

  // Kinds to collect and attributes allowed (default: all but fnfLyingFont).
  core::TFontNameFilters CollectFilters() const { return collectFilters_; }
  void SetCollectFilters(core::TFontNameFilters filters);
  // Members every listed face must have; at most one kind member, a newly
  // added kind replacing the previous one.
  core::TFontNameFilters ExclusiveFilters() const { return exclusiveFilters_; }
  void SetExclusiveFilters(core::TFontNameFilters filters);

  // The selected name, empty when nothing is selected.
  std::wstring Value() const;
  // Selects the item of that name (ignoring case), else the first item.
  // Only a different selection counts as a change.
  void SetValue(std::wstring_view name);

  bool IconVisible() const { return iconVisible_; }
  void SetIconVisible(bool visible);
  bool TextFontFace() const { return textFontFace_; }
  void SetTextFontFace(bool ownFace);
  TFontIconPriority IconPriority() const { return iconPriority_; }
  void SetIconPriority(TFontIconPriority priority);

  // Names never listed, and names always listed when the catalogue holds
  // them. A name put into one list leaves the other.
  forms::TStringList& InvisibleFontNames() { return invisibleFontNames_; }
  forms::TStringList& VisibleFontNames() { return visibleFontNames_; }
  void SetInvisibleFontNames(const std::vector<std::wstring>& names);
  void SetVisibleFontNames(const std::vector<std::wstring>& names);

  // Also makes the font no taller than the items (at least 12 pixels).
  void SetItemHeight(int height) override;
  // A height above 6 makes the items that height less 6 (the borders of
  // the selection field); the height is taken back to 96 dpi first.
  void SetBounds(int left, int top, int width, int height) override;

  // Between these the control is being set up from a layout: refills wait
  // and Value is kept for Loaded, which fills the list and selects it.
  void BeginLoading();
  void Loaded();
  bool Loading() const { return loading_; }

  // Fills the list anew from the catalogue and selects the name that was
  // selected before (the first item when it is gone). Counts as a change.
  void RefillItems();

  // The listed faces, in list order, with their flag words.
  const std::vector<core::FontFace>& Items() const { return items_; }
  const FaceFontCache& FaceFonts() const { return faceFonts_; }

  void Notification(forms::TControl* component, forms::TOperation operation) override;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void HandleCreated() override;
  void Click() override;
  void DrawComboItem(const forms::TItemCanvas& canvas, int index, RECT rect, UINT state) override;
  void FontChanged() override;

 private:
  std::wstring SaveSelection() const;
  void RestoreSelection(const std::wstring& savedValue);
  void ApplySelection();
  // Items at least as tall as the font's characters.
  void FitItemsToFont();
  void FillItems();
  void InvisibleNamesChanged();
  void VisibleNamesChanged();

  const std::vector<core::FontFace>& catalogue_;
  forms::TControl* changeControl_ = nullptr;
  core::TFontNameFilters collectFilters_ = core::kAllButLyingFontFilters;
  core::TFontNameFilters exclusiveFilters_;
  bool iconVisible_ = true;
  bool textFontFace_ = false;
  TFontIconPriority iconPriority_ = TFontIconPriority::fipTrueType;
  // Declared in this order so that the visible list goes first.
  forms::TStringList invisibleFontNames_;
  forms::TStringList visibleFontNames_;
  bool loading_ = false;
  std::wstring loadedValue_;
  std::vector<core::FontFace> items_;
  FaceFontCache faceFonts_;
};

}  // namespace fontcombo
