#include "forms/color_dialog.h"

#include <commdlg.h>

#include "forms/system_library.h"
#include "forms/thread_windows.h"

namespace forms {

TColorDialog::TColorDialog() {
  // No preset custom colours: the dialog shows its empty slots in white.
  customColors_.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute(HWND owner) {
  // The system writes the user's custom colours into the array as they are
  // defined, OK or not; a copy keeps a cancelled run from touching ours.
  CustomColorArray working = customColors_;
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = owner;
  choice.rgbResult = ColorToRgb(color_);
  choice.lpCustColors = working.data();
  choice.Flags = CC_RGBINIT;
  {
    // The dialog disables only its owner; the program's other windows are
    // disabled too while it runs.
    OtherThreadWindowsDisabled others(owner);
    const SystemLibrary dialogs(L"comdlg32.dll");
    auto* chooseColor = dialogs.Function<decltype(ChooseColorW)>("ChooseColorW");
    if (!chooseColor || !chooseColor(&choice)) return false;
  }
  color_ = static_cast<TColor>(choice.rgbResult & 0x00FFFFFF);
  customColors_ = working;
  return true;
}

}  // namespace forms
