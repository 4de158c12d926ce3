#pragma once
// The settings dialog: background and text colour, font face and resident
// flag of the display window, and the hotkey that shows the clipboard. Modeless; created hidden at start-up, shown
// from the tray menu, and only hidden (never destroyed) when it is closed.
#include <optional>

#include "fontcombo/font_name_combo_box.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/color_dialog.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/hot_key_edit.h"
#include "forms/label.h"
#include "forms/panel.h"
#include "forms/window_icons.h"

namespace dialog {

class TfrmSet : public forms::TForm {
 public:
  explicit TfrmSet(forms::TApplication& application);

  // Built in this order, which is also the tab order (the children's
  // z-order follows their creation). The dialog takes the system's dialog
  // keys; the colour panels are tab stops that Space or Enter clicks.
  forms::TPanel BackColor;
  forms::TPanel FontColor;
  forms::TButton btnOK;
  forms::TButton btnCancel;
  forms::TColorDialog cd;
  fontcombo::TFontNameComboBox Fore;
  forms::TCheckBox chkJotyu;
  forms::TLabel lblHotKey;
  forms::THotKeyEdit hkShow;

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
  // A dialog hidden with the focus in the hotkey box gives the program its
  // hotkey back.
  void OnHide() override;

 private:
  void LoadFore();
  void PlaceControls();
  void PickColor(forms::TPanel& panel);
  // What OK stores: the box's hotkey, or `stored` when the box still shows
  // it (the box cannot show Win, which a stored hotkey may have).
  core::Hotkey ChosenHotkey(const core::Hotkey& stored) const;
  // Registers a hotkey the user chose; false, having said why, when it
  // cannot be had.
  bool TakeHotkey(const core::Hotkey& hotkey);

  forms::TWindowIcons icons_;
};

// The one settings dialog, created by the program entry after frmMain.
extern TfrmSet* frmSet;

// The tray menu's Settings command: shows the dialog without blocking, or
// brings it to the front when it is open already.
void ShowSettings();

}  // namespace dialog
