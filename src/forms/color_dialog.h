#pragma once
// The system's colour dialog, with the custom colours kept between runs.
#include <windows.h>

#include <array>

#include "forms/colors.h"

namespace forms {

class TColorDialog {
 public:
  using CustomColorArray = std::array<COLORREF, 16>;

  TColorDialog();

  // The colour the dialog opens on, and after a confirmed run the colour
  // picked (always a plain RGB value then).
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }

  // Kept for the life of the object; a run the user cancels leaves them.
  const CustomColorArray& CustomColors() const { return customColors_; }

  // Runs the dialog modally over `owner` and the thread's other windows;
  // true when the user confirmed a colour.
  bool Execute(HWND owner);

 private:
  TColor color_ = clBlack;
  CustomColorArray customColors_;
};

}  // namespace forms
