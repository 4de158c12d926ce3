#pragma once
// Base of the program's drop-down lists: a native COMBOBOX whose items the
// derived control fills and, when it is owner-drawn, draws.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/control.h"

namespace forms {

// What the base has prepared for drawing one item: the control's font and
// the colours of its state (highlight colours for a selected item).
struct TItemCanvas {
  HDC dc = nullptr;
  const TFont* font = nullptr;
  int dpi = 96;
  COLORREF brushColor = 0;
  COLORREF fontColor = 0;
};

class TCustomComboBox : public TControl {
 public:
  // `style` holds the CBS_ and extra WS_ bits; the window is made visible,
  // a tab stop and a child.
  TCustomComboBox(TForm& owner, DWORD style);

  int ItemCount() const;
  std::wstring ItemText(int index) const;
  // -1 when no item is selected.
  int ItemIndex() const;
  // Selects without telling anyone: only the user's choices notify.
  void SetItemIndex(int index);
  // The first item equal to `text` ignoring case, searched from the start
  // as the native exact match does; -1 when none is.
  int FindStringExact(std::wstring_view text) const;
  void ClearItems();
  // Appends (the list is never sorted natively). Throws std::bad_alloc
  // when the list has no room left.
  void AddItem(std::wstring_view text, LPARAM data);

  // Height of every item and of the selection field, in pixels at 96 dpi;
  // the native list gets it scaled to the control's density.
  int ItemHeight() const { return itemHeight_; }
  // A height of 0 or less is ignored.
  virtual void SetItemHeight(int height);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count);
  bool DroppedDown() const;
  void SetDroppedDown(bool dropped);

  // `height` is the closed control's; the native window is given room for
  // DropDownCount items below it, which is where Windows puts the list.
  void SetBounds(int left, int top, int width, int height) override;

  // Raised for a selection the user made (OnClick first, then OnChange).
  std::function<void()> OnChange;
  std::function<void()> OnClick;

  void HandleCommand(WORD notifyCode) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Keeps the list from redrawing while it is refilled; the last scope to
  // end redraws it, also when the fill failed.
  class UpdateScope {
   public:
    explicit UpdateScope(TCustomComboBox& combo);
    ~UpdateScope();
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    TCustomComboBox& combo_;
  };

 protected:
  void HandleCreated() override;
  virtual void Click();
  virtual void Change();
  // Draws one item (`index` -1: the selection field with nothing selected)
  // with the canvas prepared; the focus rectangle is drawn afterwards.
  virtual void DrawComboItem(const TItemCanvas& canvas, int index, RECT rect, UINT state);
  void FontChanged() override;

 private:
  int Scaled(int designPixels) const { return MulDiv(designPixels, Dpi(), 96); }
  void ApplyItemHeight();
  void ApplyDroppedHeight();

  int itemHeight_ = 16;
  int dropDownCount_ = 8;
  int updateDepth_ = 0;
};

}  // namespace forms
