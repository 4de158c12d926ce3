/*
 * A native single-line EDIT control whose notices and input go to optional callbacks.
 * HandleOwnMessage offers keys and wheel turns to OnInput before the box sees them, and
 * HandleCommand reports changed text afterwards. Margins are stored in design pixels and applied
 * again when the window is made or the font changes.
 */
#include "forms/edit.h"

#include <algorithm>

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

std::optional<LRESULT> TEdit::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM) {
  const bool input = message == WM_KEYDOWN || message == WM_CHAR || message == WM_MOUSEWHEEL;
  if (input && OnInput && OnInput(message, wParam)) return 0;
  return std::nullopt;
}

void TEdit::SetMargins(std::optional<int> designPixels) {
  margins_ = designPixels;
  ApplyMargins();
}

void TEdit::ApplyMargins() {
  // Without a window the value just stays in margins_, and HandleCreated applies it later.
  if (!HandleAllocated()) return;
  // Eight design pixels at 144 dpi become 12.
  const int pixels = margins_ ? MulDiv(*margins_, Dpi(), 96) : 0;
  const WORD each = margins_ ? static_cast<WORD>(pixels) : static_cast<WORD>(EC_USEFONTINFO);
  SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(each, each));
}

void TEdit::HandleCreated() { ApplyMargins(); }

void TEdit::FontChanged() {
  // The box takes the new font's margins with it: fixed ones are put back.
  TControl::FontChanged();
  if (margins_) ApplyMargins();
}

int TEdit::TextAreaWidth(int boxWidth) const {
  if (!HandleAllocated()) return boxWidth;
  RECT window{}, client{}, format{};
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // With a window 200 wide, a client area of 196 and a format rectangle of 190, border is 4 and
  // around is 6, so a 300-pixel box leaves 290 for text.
  const int border = (window.right - window.left) - client.right;
  const int around = client.right - (format.right - format.left);
  return std::max(0, boxWidth - border - std::max(0, around));
}

}  // namespace forms
