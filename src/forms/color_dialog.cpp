#include "forms/color_dialog.h"

#include <commdlg.h>

#include <vector>

namespace forms {
namespace {

// The dialog disables only its owner. The program's other windows are
// disabled too while it runs, so that nothing the user does elsewhere in
// the program reaches a window whose handler is waiting for the dialog.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
    EnumThreadWindows(GetCurrentThreadId(), &OtherWindowsDisabled::DisableOne, reinterpret_cast<LPARAM>(this));
  }
  ~OtherWindowsDisabled() {
    for (HWND window : disabled_) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK DisableOne(HWND window, LPARAM self) {
    auto* that = reinterpret_cast<OtherWindowsDisabled*>(self);
    if (window != that->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      that->disabled_.push_back(window);
    }
    return TRUE;
  }

  HWND owner_;
  std::vector<HWND> disabled_;
};

}  // namespace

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
    OtherWindowsDisabled others(owner);
    if (!ChooseColorW(&choice)) return false;
  }
  color_ = static_cast<TColor>(choice.rgbResult & 0x00FFFFFF);
  customColors_ = working;
  return true;
}

}  // namespace forms
