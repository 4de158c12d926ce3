#include "forms/check_box.h"

namespace forms {

TCheckBox::TCheckBox(TForm& owner, std::wstring_view caption) : TControl(owner) {
  // The box's background is the form's: a check box paints its caption's
  // background with the WM_CTLCOLORSTATIC brush.
  SetColor(clBtnFace);
  CreateNativeWindow(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, caption);
}

bool TCheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace forms
