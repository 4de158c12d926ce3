#pragma once
// The system-wide hotkey that shows the clipboard on the display window:
// registered for the window, kept when another program holds the key (the
// program goes on; the tray menu says so), changed from the settings
// dialog, and let go while the dialog's hotkey box has the focus, so that
// the user can type the same keys there.
#include <windows.h>

#include <string>
#include <string_view>

#include "core/hotkey_text.h"

namespace display {

class ShowHotkey {
 public:
  ShowHotkey() = default;
  ~ShowHotkey() { Unregister(); }
  ShowHotkey(const ShowHotkey&) = delete;
  ShowHotkey& operator=(const ShowHotkey&) = delete;

  // Takes `hotkey` for `window`; whether another program holds it shows in
  // Held(), and nothing else happens (no error at start-up).
  void Start(HWND window, const core::Hotkey& hotkey);
  // Takes `hotkey` in place of the current one. False, with the current one
  // kept, when another program holds it. The same hotkey again is tried
  // again if it was not held.
  bool Change(const core::Hotkey& hotkey);
  // Lets the key go until Resume, which takes it back (if it can).
  void Suspend();
  void Resume();
  void Unregister();

  const core::Hotkey& Hotkey() const { return hotkey_; }
  bool Held() const { return heldId_ != 0; }
  bool Suspended() const { return suspended_; }
  // Whether a WM_HOTKEY id is this hotkey's; the id it comes with now (0
  // while not held).
  bool IsOwnId(int id) const { return id != 0 && id == heldId_; }
  int HeldId() const { return heldId_; }

  // The menu item's caption: `caption`, a tab and the hotkey's text
  // (right-aligned by the menu), followed by `inUseMark` when another
  // program holds it; just `caption` without a hotkey.
  std::wstring MenuCaption(std::wstring_view caption, std::wstring_view inUseMark) const;

 private:
  // Two ids, so that a new key is registered before the old one is let go:
  // the old one stays when the new one cannot be had.
  static constexpr int kFirstId = 1;
  static constexpr int kSecondId = 2;
  int Register(const core::Hotkey& hotkey, int id);

  HWND window_ = nullptr;
  core::Hotkey hotkey_;
  int heldId_ = 0;
  bool suspended_ = false;
};

}  // namespace display
