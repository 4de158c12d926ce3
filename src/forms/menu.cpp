#include "forms/menu.h"

#include "forms/handles.h"

namespace forms {

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  item->parent_ = this;
  items_.push_back(std::move(item));
  return *items_.back();
}

TMenuItem& TMenuItem::Add(std::wstring caption, std::function<void(TMenuItem&)> onClick) {
  auto item = std::make_unique<TMenuItem>(std::move(caption));
  item->OnClick = std::move(onClick);
  return Add(std::move(item));
}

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

HMENU TMenuItem::BuildNative(std::vector<TMenuItem*>& commands) const {
  HMENU menu = CreatePopupMenu();
  for (const auto& item : items_) {
    if (!item->visible_) continue;
    if (item->IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->items_.empty()) {
      AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(item->BuildNative(commands)),
                  item->caption_.c_str());
    } else {
      commands.push_back(item.get());
      const UINT flags = MF_STRING | (item->checked_ ? MF_CHECKED : MF_UNCHECKED);
      AppendMenuW(menu, flags, commands.size(), item->caption_.c_str());
    }
  }
  return menu;
}

void TPopupMenu::Popup(HWND owner, POINT at) {
  std::vector<TMenuItem*> commands;
  UniqueMenu menu(root_.BuildNative(commands));
  // The owner must be the foreground window while the menu is open, or the
  // menu stays open when the user clicks elsewhere; the WM_NULL afterwards
  // lets the next tray click open it again at once.
  SetForegroundWindow(owner);
  const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY |
                     (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
  const BOOL chosen = TrackPopupMenuEx(menu.Get(), flags, at.x, at.y, owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  menu.Reset();
  if (chosen > 0 && static_cast<std::size_t>(chosen) <= commands.size()) commands[chosen - 1]->Click();
}

}  // namespace forms

