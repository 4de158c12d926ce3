#pragma once
// Another program's side of a system-wide hotkey, played by a hidden window
// of the test: whether a hotkey is free to be had, and one held as another
// program would hold it.
#include <windows.h>

#include "core/hotkey_text.h"

namespace hotkey_probe {

// A hidden window that holds `hotkey` while it lives (if it could get it).
class HotkeyHolder {
 public:
  explicit HotkeyHolder(const core::Hotkey& hotkey)
      : window_(CreateWindowExW(0, L"STATIC", L"hotkey holder", 0, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr)),
        held_(window_ && RegisterHotKey(window_, 7, hotkey.modifiers, hotkey.virtualKey)) {}
  ~HotkeyHolder() { Release(); }
  HotkeyHolder(const HotkeyHolder&) = delete;
  HotkeyHolder& operator=(const HotkeyHolder&) = delete;

  bool Held() const { return held_; }
  void Release() {
    if (held_) UnregisterHotKey(window_, 7);
    held_ = false;
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }

 private:
  HWND window_;
  bool held_;
};

// Whether another window could register `hotkey` now, that is whether
// nobody (the program under test included) holds it. Let go at once.
inline bool IsFree(const core::Hotkey& hotkey) {
  HotkeyHolder probe(hotkey);
  return probe.Held();
}

inline constexpr core::Hotkey kCtrlAltK{MOD_CONTROL | MOD_ALT, 'K'};
inline constexpr core::Hotkey kCtrlAltJ{MOD_CONTROL | MOD_ALT, 'J'};

}  // namespace hotkey_probe
