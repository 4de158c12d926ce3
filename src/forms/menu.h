#pragma once
// Pop-up menus with Unicode captions. The native menu is made from the
// items each time it opens, so captions, check marks, visibility and word
// items added or taken out meanwhile are always what the user sees.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class TMenuItem {
 public:
  explicit TMenuItem(std::wstring caption = {}) : caption_(std::move(caption)) {}
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // "-" makes the item a separator line, whoever set it.
  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // A disabled item is shown greyed and cannot be chosen.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsSeparator() const { return caption_ == L"-"; }

  // Children, owned by this item.
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  TMenuItem& Add(std::wstring caption, std::function<void(TMenuItem&)> onClick = {});
  // Before the child at `index` (at the end past the last).
  TMenuItem& Insert(std::size_t index, std::unique_ptr<TMenuItem> item);
  // Takes the child at `index` out of the menu and gives it back to the caller.
  std::unique_ptr<TMenuItem> Delete(std::size_t index);
  std::size_t Count() const { return items_.size(); }
  TMenuItem& Items(std::size_t index) const { return *items_.at(index); }
  TMenuItem* Parent() const { return parent_; }

  void Click();
  std::function<void(TMenuItem&)> OnClick;
  // Runs as the item's submenu opens, before it is filled: its children's
  // captions and marks can be worked out only when someone looks.
  std::function<void()> OnPopup;

  // Native menu of the children; `commands` gets the item of each id. A
  // child with children of its own gets an empty native submenu, listed in
  // `submenus`, to be filled when it opens.
  HMENU BuildNative(std::vector<TMenuItem*>& commands,
                    std::vector<std::pair<HMENU, const TMenuItem*>>& submenus) const;
  void FillNative(HMENU menu, std::vector<TMenuItem*>& commands,
                  std::vector<std::pair<HMENU, const TMenuItem*>>& submenus) const;

 private:
  std::wstring caption_;
  bool checked_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu {
 public:
  TMenuItem& Items() { return root_; }
  // Opens at a screen point for `owner` and, once the menu has closed, runs
  // the click handler of the item the user chose. The owner's window
  // procedure passes WM_INITMENUPOPUP on to InitMenuPopup meanwhile.
  void Popup(HWND owner, POINT at);
  // Fills a submenu as it opens: a long word list costs nothing until the
  // user opens it.
  void InitMenuPopup(HMENU menu);

 private:
  TMenuItem root_;
  std::vector<TMenuItem*> commands_;
  std::vector<std::pair<HMENU, const TMenuItem*>> submenus_;
};

}  // namespace forms
