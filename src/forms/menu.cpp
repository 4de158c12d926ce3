/*
 * Keeps a menu as a tree of items and builds a native menu from it anew for each popup. Popup
 * fills the top level only; a submenu stays empty until InitMenuPopup is called with its handle
 * while the menu is open, so OnPopup can still change its items. Both list the clickable items in
 * commands_, through which the chosen id leads back to an item.
 */
#include "forms/menu.h"

#include <algorithm>

#include "forms/handles.h"

namespace forms {

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  item->parent_ = this;
  items_.push_back(std::move(item));
  return *items_.back();
}

TMenuItem& TMenuItem::Insert(std::size_t index, std::unique_ptr<TMenuItem> item) {
  item->parent_ = this;
  // An index past the end appends: 9 with three items becomes 3.
  const auto at = items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size()));
  return **items_.insert(at, std::move(item));
}

TMenuItem& TMenuItem::Add(std::wstring caption, std::function<void(TMenuItem&)> onClick) {
  auto item = std::make_unique<TMenuItem>(std::move(caption));
  item->OnClick = std::move(onClick);
  return Add(std::move(item));
}

// Hands the item and its subtree to the caller, who destroys them by dropping the result; null
// when the index is out of range.
std::unique_ptr<TMenuItem> TMenuItem::Delete(std::size_t index) {
  if (index >= items_.size()) return nullptr;
  auto item = std::move(items_[index]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  item->parent_ = nullptr;
  return item;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(*this);
}

HMENU TMenuItem::BuildNative(std::vector<TMenuItem*>& commands,
                             std::vector<std::pair<HMENU, const TMenuItem*>>& submenus) const {
  HMENU menu = CreatePopupMenu();
  FillNative(menu, commands, submenus);
  return menu;
}

// The lists hold plain pointers, so an item entered here must live until the popup is over.
void TMenuItem::FillNative(HMENU menu, std::vector<TMenuItem*>& commands,
                           std::vector<std::pair<HMENU, const TMenuItem*>>& submenus) const {
  for (const auto& item : items_) {
    if (!item->visible_) continue;
    if (item->IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->items_.empty()) {
      HMENU submenu = CreatePopupMenu();
      // Remembers which item the empty submenu belongs to. The native submenu needs no owner of
      // its own: DestroyMenu on the top menu destroys it too.
      submenus.emplace_back(submenu, item.get());
      AppendMenuW(menu, MF_POPUP | MF_STRING | (item->enabled_ ? MF_ENABLED : MF_GRAYED),
                  reinterpret_cast<UINT_PTR>(submenu), item->caption_.c_str());
    } else {
      commands.push_back(item.get());
      const UINT flags =
          MF_STRING | (item->checked_ ? MF_CHECKED : MF_UNCHECKED) | (item->enabled_ ? MF_ENABLED : MF_GRAYED);
      // The id is the item's position plus one, as 0 is what TrackPopupMenuEx returns when nothing
      // was chosen.
      AppendMenuW(menu, flags, commands.size(), item->caption_.c_str());
    }
  }
}

void TPopupMenu::Popup(HWND owner, POINT at) {
  commands_.clear();
  submenus_.clear();
  UniqueMenu menu(root_.BuildNative(commands_, submenus_));
  // The owner must be the foreground window while the menu is open, or the
  // menu stays open when the user clicks elsewhere; the WM_NULL afterwards
  // lets the next tray click open it again at once.
  SetForegroundWindow(owner);
  // With TPM_RETURNCMD the chosen id comes back as the result instead of as a WM_COMMAND to the
  // owner.
  const UINT flags =
      TPM_RETURNCMD | TPM_RIGHTBUTTON | (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
  const BOOL chosen = TrackPopupMenuEx(menu.Get(), flags, at.x, at.y, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  menu.Reset();
  submenus_.clear();
  // Taken out of the member first, so a handler that opens this menu again can refill commands_
  // without disturbing the lookup. Id 2 clicks commands[1].
  const auto commands = std::move(commands_);
  commands_.clear();
  if (chosen > 0 && static_cast<std::size_t>(chosen) <= commands.size()) commands[chosen - 1]->Click();
}

void TPopupMenu::InitMenuPopup(HMENU menu) {
  for (auto it = submenus_.begin(); it != submenus_.end(); ++it) {
    if (it->first == menu) {
      const TMenuItem* item = it->second;
      // Erased before filling, so opening the submenu a second time doesn't append its items
      // twice. FillNative may add nested submenus to this vector, which makes the iterator
      // unusable; hence the copied item and the return.
      submenus_.erase(it);
      if (item->OnPopup) item->OnPopup();
      item->FillNative(menu, commands_, submenus_);
      return;
    }
  }
}

}  // namespace forms
