/*
 * A native push button: its BN_CLICKED notification and direct calls to Click both end in the
 * optional OnClick callback.
 */
#include "forms/button.h"

namespace forms {

TButton::TButton(TForm& owner, std::wstring_view caption, bool isDefault) : TControl(owner) {
  SetText(caption);
  SetNativeClass(L"BUTTON", WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0);
}

void TButton::Click() {
  if (OnClick) OnClick();
}

void TButton::HandleCommand(WORD notifyCode) {
  if (notifyCode == BN_CLICKED) Click();
}

}  // namespace forms
