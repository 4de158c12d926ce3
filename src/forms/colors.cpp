/*
 * Turns a stored colour into RGB, reading system colours afresh on each call.
 */
#include "forms/colors.h"

namespace forms {

COLORREF ColorToRgb(TColor color) {
  if (color < 0) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

}  // namespace forms
