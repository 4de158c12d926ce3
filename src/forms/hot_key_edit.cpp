/*
 * Translates hotkeys to and from the word the system's hotkey control uses, and wraps that
 * control. A value set before the window exists waits in value_ and is handed over by
 * HandleCreated; once there is a window, Value asks it instead, since the user's typing never
 * updates value_.
 */
#include "forms/hot_key_edit.h"

#include "forms/common_controls.h"

namespace forms {
namespace {

bool SharesCodeWithNumpad(UINT virtualKey) {
  switch (virtualKey) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
      return true;
    default:
      return false;
  }
}

}  // namespace

WORD HotkeyControlValue(const core::Hotkey& hotkey) {
  // The control's word has one byte for the key, so a larger code gives 0, the empty box, rather
  // than a cut-off key.
  if (!hotkey.IsSet() || hotkey.virtualKey > 0xFF) return 0;
  BYTE flags = 0;
  if (hotkey.modifiers & MOD_SHIFT) flags |= HOTKEYF_SHIFT;
  if (hotkey.modifiers & MOD_CONTROL) flags |= HOTKEYF_CONTROL;
  if (hotkey.modifiers & MOD_ALT) flags |= HOTKEYF_ALT;
  if (SharesCodeWithNumpad(hotkey.virtualKey)) flags |= HOTKEYF_EXT;
  // Key in the low byte, flags in the high one: Ctrl+Alt+Home is 0x24 with 2 + 4 + 8 for the
  // extended flag, so 0x0E24.
  return MAKEWORD(static_cast<BYTE>(hotkey.virtualKey), flags);
}

core::Hotkey HotkeyFromControlValue(WORD value) {
  const BYTE virtualKey = LOBYTE(value);
  if (virtualKey == 0) return core::kNoHotkey;
  const BYTE flags = HIBYTE(value);
  core::Hotkey hotkey;
  hotkey.virtualKey = virtualKey;
  if (flags & HOTKEYF_SHIFT) hotkey.modifiers |= MOD_SHIFT;
  if (flags & HOTKEYF_CONTROL) hotkey.modifiers |= MOD_CONTROL;
  if (flags & HOTKEYF_ALT) hotkey.modifiers |= MOD_ALT;
  return hotkey;
}

THotKeyEdit::THotKeyEdit(TForm& owner) : TControl(owner) {
  // Registers the control's window class, which must exist before the window is made.
  InitCommonControls(ICC_HOTKEY_CLASS);
  SetNativeClass(HOTKEY_CLASSW, WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

core::Hotkey THotKeyEdit::Value() const {
  if (!HandleAllocated()) return HotkeyFromControlValue(value_);
  return HotkeyFromControlValue(static_cast<WORD>(SendMessageW(Handle(), HKM_GETHOTKEY, 0, 0)));
}

void THotKeyEdit::SetValue(const core::Hotkey& hotkey) {
  value_ = HotkeyControlValue(hotkey);
  if (HandleAllocated()) SendMessageW(Handle(), HKM_SETHOTKEY, value_, 0);
}

void THotKeyEdit::HandleCreated() { SendMessageW(Handle(), HKM_SETHOTKEY, value_, 0); }

std::optional<LRESULT> THotKeyEdit::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The callback only listens: the message still goes on to the base class.
  if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && OnFocusChange) OnFocusChange(message == WM_SETFOCUS);
  return TControl::HandleOwnMessage(message, wParam, lParam);
}

}  // namespace forms
