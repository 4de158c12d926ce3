#include "dialog/settings_form.h"

#include <algorithm>
#include <initializer_list>

#include "core/font_flags.h"
#include "display/main_form.h"
#include "display/texts.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/appearance.h"
#include "settings/settings_file.h"
#include "settings/show_hotkey.h"

namespace dialog {

TfrmSet* frmSet = nullptr;

namespace {

// Client pixels and character heights at 96 dpi.
struct ControlDesign {
  int left, top, width, height;
  int characterHeight;
};

constexpr int kClientWidth = 471;
// Grown downward for the hotkey's row; the controls above keep their places.
constexpr int kClientHeight = 185;
constexpr ControlDesign kBackColorDesign{8, 8, 105, 41, 32};
constexpr ControlDesign kFontColorDesign{8, 56, 105, 41, 32};
constexpr ControlDesign kOkDesign{184, 104, 153, 33, 27};
constexpr ControlDesign kCancelDesign{344, 104, 113, 33, 27};
constexpr ControlDesign kForeDesign{120, 8, 345, 49, 29};
constexpr ControlDesign kJotyuDesign{120, 67, 337, 25, 24};
constexpr ControlDesign kHotKeyLabelDesign{8, 148, 105, 25, 20};
constexpr ControlDesign kHotKeyDesign{120, 144, 337, 33, 24};
// The font list's rows (pixels at 96 dpi, as the list takes them): its
// height less the frame of the selection field.
constexpr int kForeItemHeight = 43;
// The face the font list selects while the dialog is being built, before
// the stored face replaces it.
constexpr wchar_t kLayoutFontValue[] = L"@Arial Unicode MS";

forms::FormDesign SettingsDesign() {
  forms::FormDesign design;
  design.caption = forms::LoadText(IDS_SETTINGS_CAPTION);
  // A fixed single border; the title bar keeps the system menu and both the
  // minimise and the maximise box.
  design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  design.bounds = RECT{0, 0, kClientWidth, kClientHeight};
  design.clientSize = true;
  design.color = forms::clBtnFace;
  // Owned by the display window: the dialog stays above it (also when the
  // display is always on top) and has no taskbar button of its own.
  if (display::frmMain) design.owner = display::frmMain->Handle();
  design.dialogKeys = true;
  return design;
}

void ApplyDesignFont(forms::TFont& font, const ControlDesign& design) {
  font.SetName(display::kDesignFontName);
  font.SetCharset(SHIFTJIS_CHARSET);
  font.SetColor(forms::clWindowText);
  font.SetHeight(-design.characterHeight);
}

// What a control takes from its own width before its caption: a border
// (in pixels at 96 dpi), or, beside a check box, the box and the gap a
// button leaves after it, half a digit's width of the caption's font.
struct CaptionRoom {
  int border = 0;
  bool checkBox = false;
};

// A caption wider than the room its control gives it (the English texts
// are longer than the Japanese ones the dialog is designed for) gets a
// smaller font, in proportion; a caption that fits keeps the designed one.
void FitCaption(forms::TControl& control, const ControlDesign& design, CaptionRoom taken) {
  ApplyDesignFont(control.Font(), design);
  std::wstring text = control.Text();
  std::erase(text, L'&');
  if (text.empty() || !control.Handle()) return;
  SIZE size{};
  int digit = 0;
  HDC dc = GetDC(control.Handle());
  {
    forms::ScopedSelect font(dc, control.Font().Handle(control.Dpi()));
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    GetCharWidth32W(dc, L'0', L'0', &digit);
  }
  ReleaseDC(control.Handle(), dc);
  int reserved = MulDiv(taken.border, control.Dpi(), 96);
  if (taken.checkBox) reserved += MulDiv(12, control.Dpi(), 96) + 1 + digit / 2;
  const int room = control.Width() - reserved;
  if (size.cx <= room || room <= 0) return;
  control.Font().SetHeight(-std::max(8, static_cast<int>(design.characterHeight * room / size.cx)));
}

}  // namespace

TfrmSet::TfrmSet(forms::TApplication& application)
    : TForm(application, SettingsDesign()),
      BackColor(*this, forms::LoadText(IDS_BACK_COLOR)),
      FontColor(*this, forms::LoadText(IDS_FONT_COLOR)),
      btnOK(*this, forms::LoadText(IDS_OK), true),
      btnCancel(*this, forms::LoadText(IDS_CANCEL), false),
      Fore(*this),
      chkJotyu(*this, forms::LoadText(IDS_JOTYU)),
      lblHotKey(*this, forms::LoadText(IDS_HOTKEY_LABEL), forms::TLabel::Prefix::kAccessKey),
      hkShow(*this),
      icons_(MAKEINTRESOURCEW(resources::kSettingsIconId)) {
  ApplyDesignFont(BackColor.Font(), kBackColorDesign);
  ApplyDesignFont(FontColor.Font(), kFontColorDesign);
  ApplyDesignFont(btnOK.Font(), kOkDesign);
  ApplyDesignFont(btnCancel.Font(), kCancelDesign);
  ApplyDesignFont(chkJotyu.Font(), kJotyuDesign);
  ApplyDesignFont(lblHotKey.Font(), kHotKeyLabelDesign);
  ApplyDesignFont(hkShow.Font(), kHotKeyDesign);
  // A push button paints the corners around its face with its own colour.
  btnOK.SetColor(forms::clBtnFace);
  btnCancel.SetColor(forms::clBtnFace);

  BackColor.OnClick = [this] { BackColorClick(); };
  FontColor.OnClick = [this] { FontColorClick(); };
  btnOK.OnClick = [this] { btnOKClick(); };
  btnCancel.OnClick = [this] { btnCancelClick(); };
  hkShow.OnFocusChange = [](bool focused) {
    if (display::frmMain) display::frmMain->SuspendShowHotkey(focused);
  };
  SetDefaultButton(&btnOK);
  SetCancelButton(&btnCancel);
  // The arrow keys move within a group: the two colour panels, the two
  // buttons, the hotkey's label and box; the font list and the check box
  // stand alone.
  for (forms::TControl* start : std::initializer_list<forms::TControl*>{&BackColor, &btnOK, &Fore, &chkJotyu, &lblHotKey}) {
    start->StartGroup();
  }
  // As a control read from a layout: its value is kept until Loaded, which
  // fills the list once and selects it.
  Fore.BeginLoading();
  Fore.SetValue(kLayoutFontValue);
}

void TfrmSet::Loaded() {
  icons_.Load(Handle(), Dpi());
  LoadFore();
  PlaceControls();
}

void TfrmSet::OnDpiChanged() {
  // The window already has its new density; the form then remakes the
  // fonts and takes the suggested size.
  PlaceControls();
  icons_.Load(Handle(), Dpi());
}

void TfrmSet::LoadFore() {
  Fore.SetItemHeight(kForeItemHeight);
  Fore.SetBounds(Scale(kForeDesign.left), Scale(kForeDesign.top), Scale(kForeDesign.width),
                 Scale(kForeDesign.height));
  Fore.SetCollectFilters(core::kAllFontNameFilters);
  Fore.SetIconVisible(false);
  Fore.SetTextFontFace(true);
  ApplyDesignFont(Fore.Font(), kForeDesign);
  Fore.Loaded();
}

void TfrmSet::PlaceControls() {
  const auto place = [this](auto& control, const ControlDesign& design) {
    control.SetBounds(Scale(design.left), Scale(design.top), Scale(design.width), Scale(design.height));
  };
  place(BackColor, kBackColorDesign);
  place(FontColor, kFontColorDesign);
  place(btnOK, kOkDesign);
  place(btnCancel, kCancelDesign);
  place(Fore, kForeDesign);
  place(chkJotyu, kJotyuDesign);
  place(lblHotKey, kHotKeyLabelDesign);
  place(hkShow, kHotKeyDesign);
  FitCaption(BackColor, kBackColorDesign, {.border = 8});
  FitCaption(FontColor, kFontColorDesign, {.border = 8});
  FitCaption(btnOK, kOkDesign, {.border = 10});
  FitCaption(btnCancel, kCancelDesign, {.border = 10});
  FitCaption(chkJotyu, kJotyuDesign, {.checkBox = true});
  FitCaption(lblHotKey, kHotKeyLabelDesign, {});
}

void TfrmSet::FormCreate() {
  settings::SettingsFile ini;
  const settings::Appearance appearance = settings::ReadAppearance(ini);
  BackColor.SetColor(appearance.backColor);
  FontColor.SetColor(appearance.foreColor);
  Fore.SetValue(appearance.fontName);
  chkJotyu.SetChecked(ini.Read(settings::kJotyu));
  hkShow.SetValue(settings::ReadShowHotkey(ini));
}

void TfrmSet::OnHide() {
  if (display::frmMain) display::frmMain->SuspendShowHotkey(false);
}

void TfrmSet::BackColorClick() { PickColor(BackColor); }

void TfrmSet::FontColorClick() { PickColor(FontColor); }

void TfrmSet::PickColor(forms::TPanel& panel) {
  cd.SetColor(panel.Color());
  const forms::TApplication::ModalScope modal(Application());
  if (cd.Execute(Handle())) panel.SetColor(cd.Color());
}

core::Hotkey TfrmSet::ChosenHotkey(const core::Hotkey& stored) const {
  const core::Hotkey boxed = hkShow.Value();
  return boxed == forms::HotkeyFromControlValue(forms::HotkeyControlValue(stored)) ? stored : boxed;
}

bool TfrmSet::TakeHotkey(const core::Hotkey& hotkey) {
  const auto name = core::FormatHotkey(hotkey);
  if (!core::IsAllowedHotkey(hotkey) || !name) {
    Application().ShowMessage(forms::LoadText(IDS_HOTKEY_NOT_ALLOWED));
    return false;
  }
  if (display::frmMain && !display::frmMain->ChangeShowHotkey(hotkey)) {
    Application().ShowMessage(
        forms::FormatMessageWithPath(forms::LoadText(IDS_HOTKEY_TAKEN), forms::FromU16(*name)));
    return false;
  }
  return true;
}

void TfrmSet::btnOKClick() {
  {
    settings::SettingsFile ini;
    const core::Hotkey stored = settings::ReadShowHotkey(ini);
    const core::Hotkey chosen = ChosenHotkey(stored);
    // A hotkey that cannot be had keeps the dialog open, nothing stored.
    if (chosen != stored && !TakeHotkey(chosen)) return;
    ini.Write(settings::kColorBack, BackColor.Color());
    ini.Write(settings::kColorFore, FontColor.Color());
    ini.Write(settings::kFontName, Fore.Value());
    ini.Write(settings::kJotyu, chkJotyu.Checked());
    // Only a changed hotkey is written: set.ini of defaults stays as it was.
    if (chosen != stored) {
      settings::WriteShowHotkey(ini, chosen);
    } else if (display::frmMain) {
      // One another program held at start-up is tried again.
      display::frmMain->ChangeShowHotkey(stored);
    }
  }
  // A shown display window takes the new colours and font at once.
  if (display::frmMain) display::frmMain->RefreshFromSettings();
  Close();
}

void TfrmSet::btnCancelClick() { Close(); }

void ShowSettings() {
  if (frmSet) frmSet->Show();
}

}  // namespace dialog
