#include "forms/check_box.h"

namespace forms {

TCheckBox::TCheckBox(TForm& owner, std::wstring_view caption) : TControl(owner) {
  // The box's background is the form's: a check box paints its caption's
  // background with the WM_CTLCOLORSTATIC brush.
  SetColor(clBtnFace);
  SetText(caption);
  SetNativeClass(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0);
}

bool TCheckBox::Checked() const {
  return HandleAllocated() ? SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
}

void TCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::HandleCreated() { SetChecked(checked_); }

}  // namespace forms
