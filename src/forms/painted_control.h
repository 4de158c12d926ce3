#pragma once
// A control that paints all of itself: it erases nothing (its paint fills
// the whole client area), paints for WM_PAINT and WM_PRINTCLIENT alike, and
// answers WM_GETFONT as the system's controls do, with the font it draws in.
#include <optional>

#include "forms/control.h"

namespace forms {

class TPaintedControl : public TControl {
 public:
  using TControl::TControl;

  // Derived controls handle their own messages first and hand the rest here.
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Fills the whole client area on `dc`.
  virtual void Paint(HDC dc) = 0;
};

}  // namespace forms
