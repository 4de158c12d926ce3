#include "display/main_form.h"

#include <shellapi.h>

#include "core/font_size.h"
#include "display/screen_fit.h"
#include "display/texts.h"
#include "display/word_file.h"
#include "forms/code_page.h"
#include "forms/program_dir.h"
#include "settings/settings_file.h"

namespace display {

TfrmMain* frmMain = nullptr;
std::unique_ptr<std::vector<std::u16string>> WordList;
bool ResidentMode = true;

namespace {

constexpr int kDesignLeft = 320, kDesignTop = 240, kDesignWidth = 442, kDesignHeight = 155;

forms::FormDesign MainDesign() {
  forms::FormDesign design;
  design.caption = kMainCaption;
  // Resizable, system menu and maximise box; no minimise box.
  design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  design.bounds = RECT{kDesignLeft, kDesignTop, kDesignLeft + kDesignWidth, kDesignTop + kDesignHeight};
  return design;
}

HICON LoadAppIcon(int systemMetric, HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  const int size = GetSystemMetricsForDpi(systemMetric, dpi ? dpi : 96);
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
}

}  // namespace

TfrmMain::TfrmMain(forms::TApplication& application)
    : TForm(application, MainDesign()), edt(*this), btnClose(*this, kCloseButtonCaption, false) {
  bigIcon_.Reset(LoadAppIcon(SM_CXICON, Handle()));
  smallIcon_.Reset(LoadAppIcon(SM_CXSMICON, Handle()));
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));

  edt.SetBounds(0, 0, 121, 105);
  edt.SetColor(forms::clBlack);
  edt.Font().SetName(kDesignFontName);
  edt.Font().SetCharset(SHIFTJIS_CHARSET);
  edt.Font().SetHeight(-96);
  edt.Font().SetColor(forms::clWhite);
  edt.SetText(kStartingText);
  btnClose.SetBounds(328, 72, 75, 25);
  btnClose.OnClick = [this] { btnCloseClick(); };
  SetCancelButton(&btnClose);
  BuildMenu();
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  MarkReady();
}

TfrmMain::~TfrmMain() { TrayIconData.Delete(); }

void TfrmMain::BuildMenu() {
  auto& root = pm.Items();
  mnuShow = &root.Add(ShowCaption, [this](forms::TMenuItem&) { mnuShowClick(); });
  mnuSetting = &root.Add(kSettingCaption, [this](forms::TMenuItem&) { mnuSettingClick(); });
  mnuWord = &root.Add(kWordCaption);
  mnuAdd = &mnuWord->Add(kAddCaption, [this](forms::TMenuItem&) { mnuAddClick(); });
  mnuDelete = &mnuWord->Add(kDeleteCaption, [this](forms::TMenuItem&) { mnuDeleteClick(); });
  N1 = &mnuWord->Add(L"-");
  mnuMostTop = &root.Add(kMostTopCaption, [this](forms::TMenuItem&) { mnuMostTopClick(); });
  N3 = &root.Add(L"-");
  mnuHelp = &root.Add(kHelpCaption, [this](forms::TMenuItem&) { mnuHelpClick(); });
  mnuAbout = &root.Add(kAboutCaption, [this](forms::TMenuItem&) { mnuAboutClick(); });
  N2 = &root.Add(L"-");
  mnuExit = &root.Add(kExitCaption, [this](forms::TMenuItem&) { mnuExitClick(); });
}

void TfrmMain::Create() {
  // An error that leaves FormCreate is shown and the window is kept.
  Guarded([this] { FormCreate(); });
}

void TfrmMain::FormCreate() {
  TrayIconData.Fill(Handle(), smallIcon_.Get(), kAppTitle);
  {
    settings::SettingsFile ini;
    ApplyStoredGeometry(ini.Read(settings::kSizeX), ini.Read(settings::kSizeY), ini.Read(settings::kPosX),
                        ini.Read(settings::kPosY));
    mnuMostTop->SetChecked(ini.Read(settings::kMostTop));
    ResidentMode = ini.Read(settings::kJotyu);
    if (ResidentMode) {
      Application().SetShowMainForm(false);
    } else {
      mnuShow->SetCaption(HideCaption);
      mnuShow->SetVisible(false);
    }
    ApplyMostTop();
    edt.SetColor(ini.Read(settings::kColorBack));
    edt.Font().SetColor(ini.Read(settings::kColorFore));
    edt.Font().SetName(ini.Read(settings::kFontName));
  }
  TrayIconData.Add();
  LoadWords();
  btnClose.SetTop(-btnClose.Height());
  btnClose.SetLeft(-btnClose.Width());
  edt.SetText(L"");
}

void TfrmMain::ApplyStoredGeometry(int width, int height, int left, int top) {
  const RECT fitted = BringOntoScreen(RECT{left, top, left + width, top + height});
  SetBounds(fitted.left, fitted.top, width, height);
}

void TfrmMain::ApplyMostTop() {
  SetWindowPos(Handle(), mnuMostTop->Checked() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmMain::FormResize() {
  const int clientHeight = ClientHeight();
  edt.Font().SetSize(core::FontPointsForClientHeight(clientHeight, Dpi()));
  edt.SetBounds(0, 0, ClientWidth(), clientHeight);
  edt.SetSelStart(0);
}

void TfrmMain::btnCloseClick() { Close(); }

std::optional<LRESULT> TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENUPOPUP) {
    pm.InitMenuPopup(reinterpret_cast<HMENU>(wParam));
    return 0;
  }
  if (message == WM_TRAYNOTIFY) {
    WMTrayNotify(lParam);
    return 0;
  }
  if (message == taskbarCreated_ && taskbarCreated_ != 0) {
    // The shell (re)started: a tray icon it held is gone, and one it could
    // not take at start-up can be added now.
    TrayIconData.Readd();
    return 0;
  }
  return std::nullopt;
}

void TfrmMain::WMTrayNotify(LPARAM mouseMessage) {
  if (mouseMessage == WM_LBUTTONDOWN) {
    mnuShowClick();
  } else if (mouseMessage == WM_RBUTTONDOWN) {
    POINT at{};
    GetCursorPos(&at);
    pm.Popup(Handle(), at);
  }
}

void TfrmMain::mnuShowClick() {
  if (mnuShow->Caption() == ShowCaption) {
    ShowAndReload();
  } else if (mnuShow->Caption() == HideCaption) {
    Close();
  }
}

void TfrmMain::ShowAndReload() {
  Show();
  {
    settings::SettingsFile ini;
    ApplyStoredGeometry(ini.Read(settings::kSizeX), ini.Read(settings::kSizeY), ini.Read(settings::kPosX),
                        ini.Read(settings::kPosY));
    edt.SetColor(ini.Read(settings::kColorBack));
    edt.Font().SetColor(ini.Read(settings::kColorFore));
    edt.Font().SetName(ini.Read(settings::kFontName));
  }
  mnuShow->SetCaption(HideCaption);
}

void TfrmMain::FormClose(forms::TCloseAction& action) {
  if (!ResidentMode) mnuExitClick();
  Hide();
  action = forms::TCloseAction::caNone;
}

void TfrmMain::FormHide() {
  mnuShow->SetCaption(ShowCaption);
  SaveGeometry();
  edt.SetText(L"");
}

void TfrmMain::SaveGeometry() {
  settings::SettingsFile ini;
  ini.Write(settings::kSizeX, Width());
  ini.Write(settings::kSizeY, Height());
  ini.Write(settings::kPosX, Left());
  ini.Write(settings::kPosY, Top());
  ini.Write(settings::kMostTop, mnuMostTop->Checked());
}

void TfrmMain::mnuExitClick() {
  TrayIconData.Delete();
  WordList.reset();
  Application().Terminate();
}

void TfrmMain::mnuMostTopClick() {
  mnuMostTop->SetChecked(!mnuMostTop->Checked());
  ApplyMostTop();
}

void TfrmMain::mnuSettingClick() {
  if (ShowSettingsDialog) ShowSettingsDialog();
}

void TfrmMain::mnuHelpClick() {
  // The manual is looked for in the current directory first, then beside
  // the program (a shortcut or the Start menu starts it elsewhere).
  std::wstring manual;
  if (FileExists(kManualName)) {
    manual = kManualOpenName;
  } else if (const std::wstring besideProgram = forms::ProgramDir() + kManualOpenName; FileExists(besideProgram)) {
    manual = besideProgram;
  }
  if (manual.empty()) {
    Application().ShowMessage(kManualMissing);
    return;
  }
  ShellExecuteW(Handle(), L"open", manual.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TfrmMain::mnuAboutClick() { Application().ShowMessage(kAboutText); }

void TfrmMain::LoadWords() {
  WordList = std::make_unique<std::vector<std::u16string>>();
  const std::wstring path = WordFilePath();
  if (FileExists(path)) {
    *WordList = LoadWordFile(path);
    for (const auto& word : *WordList) AddWordItem(word);
  } else {
    SaveWordFile(path, *WordList);
  }
}

void TfrmMain::AddWordItem(const std::u16string& word) {
  // The caption is the word itself, in Unicode: picking the item puts
  // exactly the stored word on the display.
  mnuWord->Add(forms::FromU16(word), [this](forms::TMenuItem& item) { mnuWordCopyClick(item); });
}

void TfrmMain::mnuAddClick() {
  const std::wstring text = edt.Text();
  if (text.empty() || !WordList) return;
  const std::u16string word = forms::ToU16(text);
  WordList->push_back(word);
  AddWordItem(word);
  SaveWordFile(WordFilePath(), *WordList);
}

void TfrmMain::mnuDeleteClick() {
  if (!WordList) return;
  const std::u16string text = forms::ToU16(edt.Text());
  for (std::size_t i = 0; i < WordList->size(); ++i) {
    if ((*WordList)[i] == text) {
      mnuWord->Delete(i + 3);
      WordList->erase(WordList->begin() + static_cast<std::ptrdiff_t>(i));
      SaveWordFile(WordFilePath(), *WordList);
      return;
    }
  }
}

void TfrmMain::mnuWordCopyClick(forms::TMenuItem& item) { edt.SetText(item.Caption()); }

}  // namespace display
