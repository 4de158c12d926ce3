#pragma once
#include <functional>
#include <string_view>

#include "forms/painted_control.h"

namespace forms {

// A flat panel with a single sunken edge and one line of text centred in it,
// that works as a push button: a tab stop, clicked with the mouse, Space or
// Enter, with a focus rectangle while it has the focus. It is a standard
// button drawn by its owner, so its window text is its caption and a screen
// reader reads it as a button. Its own colour fills it; the text is always
// drawn in the font's colour, so a panel whose colour equals that colour
// hides its text.
class TPanel : public TPaintedControl {
 public:
  TPanel(TForm& owner, std::wstring_view caption);

  void Click();
  std::function<void()> OnClick;

  void HandleCommand(WORD notifyCode) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc) override;
};

}  // namespace forms
