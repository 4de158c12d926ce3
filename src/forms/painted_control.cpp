/*
 * Answers the erase, paint, print and font messages, and returns nullopt for the others so that
 * the caller can go on handling them.
 */
#include "forms/painted_control.h"

#include "forms/handles.h"

namespace forms {

std::optional<LRESULT> TPaintedControl::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT: {
      ScopedPaint paint(Handle());
      Paint(paint.Dc());
      return 0;
    }
    // The sender supplies the DC in wParam.
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(Font().Handle(Dpi()));
    default:
      return std::nullopt;
  }
}

}  // namespace forms
