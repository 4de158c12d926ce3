#include "forms/label.h"

namespace forms {

TLabel::TLabel(TForm& owner, std::wstring_view caption) : TControl(owner) {
  // A static control paints its background with the WM_CTLCOLORSTATIC
  // brush: the form's colour.
  SetColor(clBtnFace);
  SetText(caption);
  // SS_NOPREFIX: the caption is shown as written, "&" and all.
  SetNativeClass(L"STATIC", WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0);
}

}  // namespace forms
