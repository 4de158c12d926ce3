#pragma once
#include <functional>
#include <string_view>

#include "forms/control.h"

namespace forms {

// A flat panel with a single sunken edge and one line of text centred in it,
// worked with the mouse only (no tab stop, no focus). Its own colour fills
// it; the text is always drawn in the font's colour, so a panel whose colour
// equals that colour hides its text.
class TPanel : public TControl {
 public:
  TPanel(TForm& owner, std::wstring_view caption);

  // A press and a release of the left button inside the panel.
  void Click();
  std::function<void()> OnClick;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc);

  bool pressed_ = false;
};

}  // namespace forms
