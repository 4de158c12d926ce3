#pragma once
// The settings dialog: background and text colour, font face and resident
// flag of the display window. Modeless; created hidden at start-up, shown
// from the tray menu, and only hidden (never destroyed) when it is closed.
#include <optional>

#include "fontcombo/font_name_combo_box.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/color_dialog.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/panel.h"

namespace dialog {

class TfrmSet : public forms::TForm {
 public:
  explicit TfrmSet(forms::TApplication& application);

  // Built in this order, which is also the tab order (the children's
  // z-order follows their creation).
  forms::TPanel BackColor;
  forms::TPanel FontColor;
  forms::TButton btnOK;
  forms::TButton btnCancel;
  forms::TColorDialog cd;
  fontcombo::TFontNameComboBox Fore;
  forms::TCheckBox chkJotyu;

  void FormCreate();
  void BackColorClick();
  void FontColorClick();
  void btnOKClick();
  void btnCancelClick();

 protected:
  // The layout, the icons and the font list, which need the window's density.
  void Loaded() override;
  void OnCreate() override { FormCreate(); }
  void OnDpiChanged() override;

 private:
  void LoadFore();
  void PlaceControls();
  void LoadIcons();
  void PickColor(forms::TPanel& panel);

  forms::UniqueIcon bigIcon_;
  forms::UniqueIcon smallIcon_;
};

// The one settings dialog, created by the program entry after frmMain.
extern TfrmSet* frmSet;

// The tray menu's Settings command: shows the dialog without blocking, or
// brings it to the front when it is open already.
void ShowSettings();

}  // namespace dialog
