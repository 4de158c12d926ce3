#pragma once
// The system's hotkey control (msctls_hotkey32): the user presses a key
// combination and the box shows it by name. It speaks the MOD_ bits of
// RegisterHotKey (core::Hotkey); the control itself keeps HOTKEYF_ bits,
// whose Alt and Shift are the other way round.
#include <windows.h>

#include <functional>

#include "core/hotkey_text.h"
#include "forms/control.h"

namespace forms {

// HKM_SETHOTKEY's value for a hotkey, and a hotkey for HKM_GETHOTKEY's.
// The control has no Win modifier: a hotkey with Win loses it here. Keys
// that share their code with a numpad key (the arrows, Home, End, PageUp,
// PageDown, Insert, Delete, the numpad's /) carry the extended flag, so the
// box names the key the user means; reading back drops the flag, which
// RegisterHotKey does not take.
WORD HotkeyControlValue(const core::Hotkey& hotkey);
core::Hotkey HotkeyFromControlValue(WORD value);

class THotKeyEdit : public TControl {
 public:
  explicit THotKeyEdit(TForm& owner);

  // kNoHotkey while the box is empty or holds modifiers only.
  core::Hotkey Value() const;
  void SetValue(const core::Hotkey& hotkey);

  // The box took (true) or lost (false) the keyboard focus. While it has
  // it, a hotkey the program holds would never reach it: the system takes
  // the keys first.
  std::function<void(bool focused)> OnFocusChange;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Alt and a letter is a hotkey being typed.
  bool TakesAltKeys() const override { return true; }

 protected:
  void HandleCreated() override;

 private:
  WORD value_ = 0;  // until the window exists
};

}  // namespace forms
