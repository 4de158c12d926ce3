#include "display/show_hotkey.h"

#include "forms/code_page.h"

namespace display {

int ShowHotkey::Register(const core::Hotkey& hotkey, int id) {
  if (!window_ || !hotkey.IsSet()) return 0;
  // MOD_NOREPEAT: a key held down shows and hides the window once, not at
  // the keyboard's repeat rate.
  return RegisterHotKey(window_, id, hotkey.modifiers | MOD_NOREPEAT, hotkey.virtualKey) ? id : 0;
}

void ShowHotkey::Start(HWND window, const core::Hotkey& hotkey) {
  Unregister();
  window_ = window;
  hotkey_ = hotkey;
  heldId_ = Register(hotkey_, kFirstId);
}

bool ShowHotkey::Change(const core::Hotkey& hotkey) {
  if (hotkey == hotkey_ && (Held() || !hotkey.IsSet())) return true;
  if (!hotkey.IsSet()) {
    Unregister();
    hotkey_ = hotkey;
    suspended_ = false;
    return true;
  }
  if (hotkey == hotkey_) {
    // Not held: another program had it, or the dialog's box had it let go.
    heldId_ = Register(hotkey_, kFirstId);
    if (Held()) suspended_ = false;
    return Held();
  }
  const int id = heldId_ == kFirstId ? kSecondId : kFirstId;
  const int taken = Register(hotkey, id);
  if (!taken) return false;
  if (heldId_) UnregisterHotKey(window_, heldId_);
  heldId_ = taken;
  hotkey_ = hotkey;
  suspended_ = false;
  return true;
}

void ShowHotkey::Suspend() {
  if (!Held()) return;
  UnregisterHotKey(window_, heldId_);
  heldId_ = 0;
  suspended_ = true;
}

void ShowHotkey::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  heldId_ = Register(hotkey_, kFirstId);
}

void ShowHotkey::Unregister() {
  if (heldId_ && window_) UnregisterHotKey(window_, heldId_);
  heldId_ = 0;
}

std::wstring ShowHotkey::MenuCaption(std::wstring_view caption, std::wstring_view inUseMark) const {
  std::wstring text(caption);
  const auto name = core::FormatHotkey(hotkey_);
  if (!hotkey_.IsSet() || !name) return text;
  text += L'\t';
  text += forms::FromU16(*name);
  // Let go for the dialog's box is not "in use": the program takes it back.
  if (!Held() && !suspended_) text += inUseMark;
  return text;
}

}  // namespace display
