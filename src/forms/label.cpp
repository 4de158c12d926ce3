#include "forms/label.h"

namespace forms {

TLabel::TLabel(TForm& owner, std::wstring_view caption, Prefix prefix) : TControl(owner) {
  // A static control paints its background with the WM_CTLCOLORSTATIC
  // brush: the form's colour.
  SetColor(clBtnFace);
  SetText(caption);
  const DWORD prefixStyle = prefix == Prefix::kShown ? SS_NOPREFIX : 0;
  SetNativeClass(L"STATIC", WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | prefixStyle, 0);
}

}  // namespace forms
