#pragma once
// The display window: one edit box whose font follows the window's height,
// the tray icon with its menu, the show/hide cycle and the word list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/tray_icon.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/menu.h"

namespace display {

class TfrmMain : public forms::TForm {
 public:
  explicit TfrmMain(forms::TApplication& application);
  ~TfrmMain() override;
  // Builds the window from its design and runs FormCreate.
  void Create();

  forms::TEdit edt;
  forms::TPopupMenu pm;
  forms::TMenuItem* N1 = nullptr;
  forms::TMenuItem* mnuDelete = nullptr;
  forms::TMenuItem* mnuAdd = nullptr;
  forms::TButton btnClose;
  forms::TMenuItem* mnuExit = nullptr;
  forms::TMenuItem* N2 = nullptr;
  forms::TMenuItem* mnuAbout = nullptr;
  forms::TMenuItem* mnuHelp = nullptr;
  forms::TMenuItem* N3 = nullptr;
  forms::TMenuItem* mnuMostTop = nullptr;
  forms::TMenuItem* mnuWord = nullptr;
  forms::TMenuItem* mnuSetting = nullptr;
  forms::TMenuItem* mnuShow = nullptr;

  void FormCreate();
  void FormResize();
  void btnCloseClick();
  void FormClose(forms::TCloseAction& action);
  void FormHide();
  void WMTrayNotify(LPARAM mouseMessage);
  void mnuShowClick();
  void mnuSettingClick();
  void mnuMostTopClick();
  void mnuHelpClick();
  void mnuAboutClick();
  void mnuExitClick();
  void mnuAddClick();
  void mnuDeleteClick();
  void mnuWordCopyClick(forms::TMenuItem& item);

  void ShowAndReload();
  void SaveGeometry();

  // How the Settings command shows the settings dialog (set by the program
  // entry: the display does not know the dialog).
  std::function<void()> ShowSettingsDialog;

 protected:
  void DoClose(forms::TCloseAction& action) override { FormClose(action); }
  void DoHide() override { FormHide(); }
  void DoResize() override { FormResize(); }
  std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildMenu();
  void ApplyStoredGeometry(int width, int height, int left, int top);
  void ApplyMostTop();
  void LoadWords();
  void AddWordItem(const std::u16string& word);

  TrayIcon TrayIconData;
  UINT taskbarCreated_ = 0;
  forms::UniqueIcon bigIcon_;
  forms::UniqueIcon smallIcon_;
};

// The one display window, the saved words and the resident flag of the run.
extern TfrmMain* frmMain;
extern std::unique_ptr<std::vector<std::u16string>> WordList;
extern bool ResidentMode;

}  // namespace display
