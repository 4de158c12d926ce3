#include "forms/edit.h"

namespace forms {

TEdit::TEdit(TForm& owner) : TControl(owner) {
  SetNativeClass(L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE);
}

void TEdit::SetSelStart(int position) {
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(position), position);
}

void TEdit::HandleCommand(WORD notifyCode) {
  if (notifyCode == EN_CHANGE && OnChange) OnChange();
}

}  // namespace forms
