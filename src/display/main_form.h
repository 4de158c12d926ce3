#pragma once
// The display window: one edit box whose font follows the window's height,
// the tray icon with its menu, the show/hide cycle and the word list.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/hotkey_text.h"
#include "display/phrase_fit.h"
#include "display/screen_fit.h"
#include "display/show_hotkey.h"
#include "display/review.h"
#include "display/study.h"
#include "record/record_form.h"
#include "sheet/sheet_form.h"
#include "kanji/kanji_help.h"
#include "display/tray_icon.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/menu.h"
#include "forms/text_measure.h"
#include "forms/window_icons.h"
#include "settings/appearance.h"

namespace display {

// The Words submenu holds the add and delete commands and a separator;
// the word items follow, in the order of WordList.
inline constexpr std::size_t kFirstWordItem = 3;

// The edit box's left and right margins while the phrase is fitted, in
// pixels at 96 dpi.
inline constexpr int kFitMargin = 2;

class TfrmMain : public forms::TForm {
 public:
  // `className`: the window class a second copy finds this window by;
  // empty, the class all forms share.
  explicit TfrmMain(forms::TApplication& application, std::wstring className = {});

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
  forms::TMenuItem* mnuStrokeOrder = nullptr;
  forms::TMenuItem* mnuInfo = nullptr;
  forms::TMenuItem* mnuPlayStrokes = nullptr;
  forms::TMenuItem* mnuSheet = nullptr;
  forms::TMenuItem* mnuWord = nullptr;
  forms::TMenuItem* mnuSetting = nullptr;
  forms::TMenuItem* mnuShow = nullptr;
  forms::TMenuItem* mnuClipboard = nullptr;
  forms::TMenuItem* mnuFit = nullptr;
  forms::TMenuItem* mnuDraw = nullptr;

  void FormCreate();
  void FormResize();
  void btnCloseClick();
  void FormClose(forms::TCloseAction& action);
  void FormHide();
  void WMTrayNotify(UINT mouseMessage);
  void mnuShowClick();
  void mnuSettingClick();
  void mnuMostTopClick();
  void mnuStrokeOrderClick();
  void mnuInfoClick();
  // The sheet window with a practice sheet of the text or the set being
  // studied (Ctrl+P too); nothing when there is nothing to print.
  void mnuSheetClick();
  // The item as the menu opens: greyed when there is nothing to print.
  void UpdateSheetItem();
  // What a practice sheet of the display would print.
  sheet::SheetRequest SheetRequestOfDisplay();
  // The sheet window, made at its first use.
  sheet::TfrmSheet* frmSheet = nullptr;
  // The record window (the Study submenu's item), made at its first use.
  void mnuRecordClick();
  record::TfrmRecord* frmRecord = nullptr;
  // Shows the window if hidden and plays the text's strokes (F5 too).
  void mnuPlayStrokesClick();
  void mnuHelpClick();
  void mnuAboutClick();
  // Ends the program; while a sheet is being printed, asks first.
  void mnuExitClick();
  void mnuAddClick();
  void mnuDeleteClick();
  void mnuWordCopyClick(forms::TMenuItem& item);
  // The clipboard's text on the display, as the hotkey shows it.
  void mnuClipboardClick();
  void mnuFitClick();
  // The handwriting pad (F6 too); nothing without strokes.dat.
  void mnuDrawClick();
  // The Draw to find item as the menu opens: greyed, saying why, when
  // strokes.dat is missing or damaged (read now, the first time).
  void UpdateDrawItem();

  void ShowAndReload();
  void SaveGeometry();
  // The settings changed: a shown window takes the stored look at once, as
  // a fresh show would give it.
  void RefreshFromSettings();

  // The one DC the display measures text on: fitting, the facts strip and
  // the stroke-order sizing.
  forms::TextMeasure textMeasure;
  // Stroke order and the strip of the characters' facts.
  KanjiHelp kanji;
  // Going through a study set, card by card.
  Study study;
  // The daily review (reviews.csv), first in the study submenu.
  Review review;

  // How the Settings command shows the settings dialog (set by the program
  // entry: the display does not know the dialog).
  std::function<void()> ShowSettingsDialog;
  // How the Draw to find command shows the handwriting pad (set by the
  // program entry, which makes the pad at its first opening).
  std::function<void()> ShowDrawPad;
  // How a WM_COPYDATA from a second copy is read: its phrase, or nothing
  // when it is not a hand-over (set by the program entry).
  std::function<std::optional<std::u16string>(const COPYDATASTRUCT&)> ReadHandover;

  // Words from outside (the command line, a second copy, whose hand-over
  // is queued and shown from the message loop): shown on the display
  // window, brought to the front; empty: the window only.
  void ShowPhrase(const std::u16string& phrase);
  // The settings dialog's hotkey: false, the old one kept, when another
  // program holds it.
  bool ChangeShowHotkey(const core::Hotkey& hotkey);
  // While the dialog's hotkey box has the focus, the keys reach the box.
  void SuspendShowHotkey(bool suspend);
  // A character chosen on the handwriting pad: into the box at its caret,
  // in place of a selection; the window shown if hidden, a study stopped
  // first (the card's text stays, as Backspace leaves it).
  void InsertAtCaret(const std::u16string& text);
  const ShowHotkey& ClipboardHotkey() const { return showHotkey_; }

 protected:
  // The tray icon, first of all: a resident program is only its icon, which
  // appears before the window's controls are made.
  void Creating() override;
  // The window's icons, which need its density.
  void Loaded() override;
  void OnDpiChanged() override;
  void OnDisplayChange() override;
  void OnCreate() override { FormCreate(); }
  void OnClose(forms::TCloseAction& action) override { FormClose(action); }
  void OnHide() override { FormHide(); }
  void OnResize() override { FormResize(); }
  void OnInitMenuPopup(HMENU menu) override { pm.InitMenuPopup(menu); }
  void OnTrayNotify(UINT mouseMessage) override { WMTrayNotify(mouseMessage); }
  // A tray icon the shell lost (or could not take at start-up) is added.
  void OnTaskbarCreated() override { TrayIconData.Readd(); }
  void OnDestroy() override;
  // The session would end: while a sheet is being printed, the user is
  // asked first (a critical ending is not held back).
  bool OnQueryEndSession(LPARAM flags) override;
  // The session ends: a print in hand is ended with its pages sent so far,
  // the geometry of a shown window is stored, the icon deleted.
  void OnEndSession() override;
  void OnHotKey(int id) override;
  bool OnCopyData(HWND sender, const COPYDATASTRUCT& data) override;

 private:
  void BuildMenu();
  // The end of the message loop, the icon and the word list.
  void EndProgram();
  // Whether the program may end now, asking first while a sheet is being
  // printed: kAfterPrinting, it ends once the print has.
  sheet::TfrmSheet::Ending AskBeforeEnding();
  void ApplyAppearance(const settings::Appearance& appearance);
  void ApplyStoredGeometry(int width, int height, int left, int top);
  void ApplyMostTop();
  void LoadWords();
  void AddWordItem(const std::u16string& word);
  int DisplayPoints(int clientHeight);
  void ApplyFitMargins();
  void edtChange();
  void UpdateClipboardCaption();

  TrayIcon TrayIconData;
  forms::TWindowIcons icons_;
  ShowHotkey showHotkey_;
  PhraseFit fit_;
  // set.ini's look, read again at a show only when the file has changed.
  settings::StoredLook look_;
  // The screens the stored place is fitted to, read again after a change.
  ScreenFit screens_;
};

// The one display window, the saved words and the resident flag of the run.
extern TfrmMain* frmMain;
extern std::unique_ptr<std::vector<std::u16string>> WordList;
extern bool ResidentMode;

}  // namespace display
