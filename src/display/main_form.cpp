#include "display/main_form.h"

#include <shellapi.h>

#include "core/font_size.h"
#include "core/review/review_log.h"
#include "core/sheet_text.h"
#include "display/clipboard_text.h"
#include "display/screen_fit.h"
#include "display/texts.h"
#include "settings/word_file.h"
#include "forms/code_page.h"
#include "forms/error_boundary.h"
#include "forms/errors.h"
#include "settings/program_dir.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/appearance.h"
#include "settings/settings_file.h"
#include "settings/show_hotkey.h"
#include "version.h"

namespace display {

TfrmMain* frmMain = nullptr;
std::unique_ptr<std::vector<std::u16string>> WordList;
bool ResidentMode = true;

namespace {

forms::FormDesign MainDesign(std::wstring className) {
  forms::FormDesign design;
  design.caption = forms::LoadText(IDS_MAIN_CAPTION);
  // Resizable, system menu and maximise box; no minimise box.
  design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  // Designed where and as large as a first start puts it.
  const int left = settings::kPosX.defaultValue;
  const int top = settings::kPosY.defaultValue;
  design.bounds = RECT{left, top, left + settings::kSizeX.defaultValue, top + settings::kSizeY.defaultValue};
  // A second copy started from this folder finds this window by its class.
  design.className = std::move(className);
  return design;
}

constexpr wchar_t kAppIcon[] = L"MAINICON";

}  // namespace

TfrmMain::TfrmMain(forms::TApplication& application, std::wstring className)
    : TForm(application, MainDesign(std::move(className))),
      edt(*this),
      btnClose(*this, forms::LoadText(IDS_CLOSE_BUTTON), false),
      kanji(*this, edt, kDesignFontName, textMeasure),
      study(*this, edt, kanji,
            [this] {
              review.Stop();
              ShowPhrase({});
            }),
      review(*this, edt, kanji, study, [this] { ShowPhrase({}); }, [this] { FormResize(); }),
      icons_(kAppIcon),
      fit_(textMeasure) {
  edt.SetBounds(0, 0, 121, 105);
  edt.SetColor(forms::clBlack);
  edt.Font().SetName(kDesignFontName);
  edt.Font().SetCharset(SHIFTJIS_CHARSET);
  edt.Font().SetHeight(-96);
  edt.Font().SetColor(forms::clWhite);
  edt.SetText(forms::LoadText(IDS_STARTING));
  btnClose.SetBounds(328, 72, 75, 25);
  btnClose.OnClick = [this] { btnCloseClick(); };
  edt.OnChange = [this] {
    kanji.TextChanged();
    edtChange();
  };
  // F5 plays the strokes; the other keys and the wheel go to the study
  // first, which takes them while a set is gone through.
  edt.OnInput = [this](UINT message, WPARAM wParam) {
    if (message == WM_KEYDOWN && wParam == VK_F5) {
      mnuPlayStrokesClick();
      return true;
    }
    if (message == WM_KEYDOWN && wParam == VK_F6) {
      mnuDrawClick();
      return true;
    }
    if (message == WM_KEYDOWN && wParam == 'P' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
      mnuSheetClick();
      return true;
    }
    return review.Input(message, wParam) || study.Input(message, wParam);
  };
  SetCancelButton(&btnClose);
  study.ShowRecord = [this] { mnuRecordClick(); };
  BuildMenu();
  ListenForTray(WM_TRAYNOTIFY);
}

void TfrmMain::Creating() {
  TrayIconData.Fill(Handle(), kAppIcon, Application().Title().c_str());
  TrayIconData.Add();
}

void TfrmMain::Loaded() { icons_.Load(Handle(), Dpi()); }

void TfrmMain::OnDpiChanged() {
  icons_.Load(Handle(), Dpi());
  screens_.Forget();
}

void TfrmMain::OnDisplayChange() { screens_.Forget(); }

void TfrmMain::BuildMenu() {
  const auto click = [this](void (TfrmMain::*handler)()) {
    return [this, handler](forms::TMenuItem&) { (this->*handler)(); };
  };
  auto& root = pm.Items();
  mnuShow = &root.Add(ShowCaption(), click(&TfrmMain::mnuShowClick));
  mnuSetting = &root.Add(forms::LoadText(IDS_SETTING), click(&TfrmMain::mnuSettingClick));
  mnuWord = &root.Add(forms::LoadText(IDS_WORD));
  mnuAdd = &mnuWord->Add(forms::LoadText(IDS_ADD), click(&TfrmMain::mnuAddClick));
  mnuDelete = &mnuWord->Add(forms::LoadText(IDS_DELETE), click(&TfrmMain::mnuDeleteClick));
  N1 = &mnuWord->Add(L"-");
  study.AddMenu(root);
  review.AddMenu(*study.Menu());
  mnuClipboard = &root.Add(forms::LoadText(IDS_CLIPBOARD), click(&TfrmMain::mnuClipboardClick));
  mnuDraw = &root.Add(forms::LoadText(IDS_DRAW), click(&TfrmMain::mnuDrawClick));
  mnuMostTop = &root.Add(forms::LoadText(IDS_MOST_TOP), click(&TfrmMain::mnuMostTopClick));
  mnuFit = &root.Add(forms::LoadText(IDS_FIT), click(&TfrmMain::mnuFitClick));
  mnuStrokeOrder = &root.Add(forms::LoadText(IDS_STROKE_ORDER), click(&TfrmMain::mnuStrokeOrderClick));
  mnuPlayStrokes = &root.Add(forms::LoadText(IDS_PLAY_STROKES), click(&TfrmMain::mnuPlayStrokesClick));
  mnuInfo = &root.Add(forms::LoadText(IDS_KANJI_INFO), click(&TfrmMain::mnuInfoClick));
  mnuSheet = &root.Add(forms::LoadText(IDS_SHEET_MENU), click(&TfrmMain::mnuSheetClick));
  N3 = &root.Add(L"-");
  mnuHelp = &root.Add(forms::LoadText(IDS_HELP), click(&TfrmMain::mnuHelpClick));
  mnuAbout = &root.Add(forms::LoadText(IDS_ABOUT), click(&TfrmMain::mnuAboutClick));
  N2 = &root.Add(L"-");
  mnuExit = &root.Add(forms::LoadText(IDS_EXIT), click(&TfrmMain::mnuExitClick));
}

void TfrmMain::FormCreate() {
  // First what cannot fail: an error further on (the word file, say) is
  // shown in a box, and the window under it is already as the user will
  // see it, the close button out of sight and the box empty.
  btnClose.SetTop(-btnClose.Height());
  btnClose.SetLeft(-btnClose.Width());
  edt.SetText(L"");
  {
    const settings::Appearance appearance = look_.Read();
    const settings::SettingsFile ini;
    ApplyStoredGeometry(appearance.width, appearance.height, appearance.left, appearance.top);
    mnuMostTop->SetChecked(ini.Read(settings::kMostTop));
    mnuFit->SetChecked(ini.Read(settings::kFit));
    ApplyFitMargins();
    kanji.canvas.SetFit(mnuFit->Checked());
    // A hotkey another program holds is said in the menu, not in a box.
    showHotkey_.Start(Handle(), settings::ReadShowHotkey(ini));
    UpdateClipboardCaption();
    ResidentMode = ini.Read(settings::kJotyu);
    if (ResidentMode) {
      Application().SetShowMainForm(false);
    } else {
      mnuShow->SetCaption(HideCaption());
      mnuShow->SetVisible(false);
    }
    ApplyMostTop();
    edt.SetColor(appearance.backColor);
    edt.Font().SetColor(appearance.foreColor);
    kanji.SetChosenLook(appearance.fontName, appearance.backColor, appearance.foreColor);
    kanji.Restore(ini.Read(settings::kStrokeOrder), ini.Read(settings::kInfo));
    mnuStrokeOrder->SetChecked(kanji.StrokeOrder());
    mnuInfo->SetChecked(kanji.Info());
  }
  kanji.Start();
  if (kanji.Info() || kanji.StrokeOrder()) FormResize();
  LoadWords();
  // Not resident, the window shows at once: a study goes on there.
  if (!ResidentMode) study.Showing();
}

void TfrmMain::ApplyAppearance(const settings::Appearance& appearance) {
  ApplyStoredGeometry(appearance.width, appearance.height, appearance.left, appearance.top);
  edt.SetColor(appearance.backColor);
  edt.Font().SetColor(appearance.foreColor);
  kanji.SetChosenLook(appearance.fontName, appearance.backColor, appearance.foreColor);
}

void TfrmMain::ApplyStoredGeometry(int width, int height, int left, int top) {
  const core::WindowBounds fitted = screens_.Fit(width, height, left, top);
  SetBounds(fitted.left, fitted.top, fitted.width, fitted.height);
}

void TfrmMain::ApplyMostTop() {
  SetWindowPos(Handle(), mnuMostTop->Checked() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmMain::FormResize() {
  // The big text has the height above the facts strip (all of it when the strip is off).
  const int textHeight = kanji.PlaceStrip(ClientWidth(), ClientHeight());
  edt.Font().SetSize(DisplayPoints(kanji.CharacterHeight(textHeight)));
  edt.SetBounds(0, 0, ClientWidth(), textHeight);
  edt.SetSelStart(0);
}

int TfrmMain::DisplayPoints(int clientHeight) {
  if (!mnuFit->Checked()) return core::FontPointsForClientHeight(clientHeight, Dpi());
  return fit_.Points(forms::ToU16(edt.Text()), edt.Font(), edt.TextAreaWidth(ClientWidth()), clientHeight,
                     Dpi());
}

void TfrmMain::edtChange() {
  if (!mnuFit->Checked()) return;
  // The text the user types is kept where it is: only the size follows.
  DWORD start = 0, end = 0;
  SendMessageW(edt.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  edt.Font().SetSize(DisplayPoints(kanji.CharacterHeight(edt.Height())));
  // A box that had scrolled along a long text shows it from its start now
  // that it fits; the selection is put back.
  SendMessageW(edt.Handle(), EM_SETSEL, 0, 0);
  SendMessageW(edt.Handle(), EM_SETSEL, start, end);
}

void TfrmMain::btnCloseClick() { Close(); }

void TfrmMain::WMTrayNotify(UINT mouseMessage) {
  const bool press = mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN;
  // A box or dialog of the program waits for the user: the press brings it
  // to the front, and no command runs under it.
  if (press && Application().BringModalToFront()) return;
  if (mouseMessage == WM_LBUTTONDOWN) {
    mnuShowClick();
  } else if (mouseMessage == WM_RBUTTONDOWN) {
    POINT at{};
    GetCursorPos(&at);
    kanji.UpdateStrokeOrderItem(*mnuStrokeOrder);
    kanji.UpdatePlayItem(*mnuPlayStrokes);
    UpdateDrawItem();
    UpdateSheetItem();
    pm.Popup(Handle(), at);
  }
}

void TfrmMain::mnuShowClick() {
  if (mnuShow->Caption() == ShowCaption()) {
    ShowAndReload();
  } else if (mnuShow->Caption() == HideCaption()) {
    Close();
  }
}

void TfrmMain::ShowAndReload() {
  // The stored look is applied while the window is still hidden, so it
  // appears once, already at its size, with nothing to resize or repaint.
  ApplyAppearance(look_.Read());
  study.Showing();
  review.Showing();
  Show();
  mnuShow->SetCaption(HideCaption());
}

void TfrmMain::RefreshFromSettings() {
  if (Visible()) ShowAndReload();
}

void TfrmMain::FormClose(forms::TCloseAction& action) {
  action = forms::TCloseAction::caNone;
  if (!ResidentMode) {
    // Closing the window ends the program: a user who chose not to end
    // keeps the window.
    const sheet::TfrmSheet::Ending ending = AskBeforeEnding();
    if (ending == sheet::TfrmSheet::Ending::kNot) return;
    if (ending == sheet::TfrmSheet::Ending::kNow) EndProgram();
  }
  Hide();
}

void TfrmMain::FormHide() {
  mnuShow->SetCaption(ShowCaption());
  SaveGeometry();
  edt.SetText(L"");
}

void TfrmMain::SaveGeometry() {
  // The study's position is written with the rest, before the stored look
  // takes the file's stamp: written after, it would have the next show
  // read the whole file again.
  look_.WriteGeometry(Width(), Height(), Left(), Top(), [this](settings::SettingsFile& ini) {
    ini.Write(settings::kMostTop, mnuMostTop->Checked());
    study.Hiding(ini);
  });
}

void TfrmMain::mnuExitClick() {
  switch (AskBeforeEnding()) {
    case sheet::TfrmSheet::Ending::kNow:
      EndProgram();
      break;
    case sheet::TfrmSheet::Ending::kAfterPrinting:
      Hide();
      break;
    case sheet::TfrmSheet::Ending::kNot:
      break;
  }
}

void TfrmMain::EndProgram() {
  // Ending first: a hand-over that arrives while the icon is taken away
  // (the shell's call lets it in) is refused, so that its sender runs on
  // its own, not taken and lost with this process.
  Application().Terminate();
  TrayIconData.Delete();
  WordList.reset();
}

sheet::TfrmSheet::Ending TfrmMain::AskBeforeEnding() {
  if (!frmSheet || !frmSheet->Printing()) return sheet::TfrmSheet::Ending::kNow;
  const sheet::TfrmSheet::Ending ending = frmSheet->AskBeforeEnding();
  if (ending != sheet::TfrmSheet::Ending::kNow) {
    // The session's end held back for the print is let go with it.
    const bool endAfter = ending == sheet::TfrmSheet::Ending::kAfterPrinting;
    frmSheet->OnPrintingEnded = [this, endAfter] {
      ShutdownBlockReasonDestroy(Handle());
      if (endAfter) Queue([this] { EndProgram(); });
    };
  }
  return ending;
}

bool TfrmMain::OnQueryEndSession(LPARAM flags) {
  // A critical ending waits for no one: the print is ended as it stands
  // when the session ends.
  if (flags & ENDSESSION_CRITICAL) return true;
  if (AskBeforeEnding() == sheet::TfrmSheet::Ending::kNow) return true;
  // Windows shows this beside the program while it holds the ending back.
  ShutdownBlockReasonCreate(Handle(), forms::LoadText(IDS_SHEET_ENDING_BLOCKED).c_str());
  return false;
}

void TfrmMain::OnEndSession() {
  // Windows may end the process once this returns: a print in hand ends
  // as a document of the pages sent so far, each whole (aborted, the
  // spooler would throw them away); a shown window stores its size and
  // place as hiding stores them, and the icon goes.
  if (frmSheet) forms::CallGuarded(Application(), [this] { frmSheet->EndPrintingNow(); });
  Hide();
  EndProgram();
}

void TfrmMain::mnuFitClick() {
  mnuFit->SetChecked(!mnuFit->Checked());
  ApplyFitMargins();
  kanji.canvas.SetFit(mnuFit->Checked());
  FormResize();
  settings::SettingsFile ini;
  ini.Write(settings::kFit, mnuFit->Checked());
}

void TfrmMain::ApplyFitMargins() {
  // The font's own margins grow with its size, which would make the room
  // for the phrase depend on the size being looked for: fitting keeps them
  // small and fixed. Without fitting the box is as it always was.
  edt.SetMargins(mnuFit->Checked() ? std::optional<int>(kFitMargin) : std::nullopt);
}

void TfrmMain::mnuClipboardClick() {
  const ClipboardPhrase clipboard = ReadClipboardPhrase(Handle());
  if (clipboard.status != ClipboardStatus::kText) {
    // Nothing to show: the window as a left press shows it, text as it is.
    ShowPhrase({});
    return;
  }
  // The same text shown already: the key hides it, as a second left press.
  if (Visible() && forms::ToU16(edt.Text()) == clipboard.phrase) {
    mnuShowClick();
    return;
  }
  ShowPhrase(clipboard.phrase);
}

void TfrmMain::ShowPhrase(const std::u16string& phrase) {
  if (!phrase.empty()) {
    // Text from outside takes the box: studying ends.
    review.Stop();
    study.Stop();
    edt.SetText(forms::FromU16(phrase));
  }
  if (Visible()) {
    // Shown already: brought to the front where the user left it.
    Show();
  } else {
    ShowAndReload();
  }
}

void TfrmMain::OnHotKey(int id) {
  if (!showHotkey_.IsOwnId(id) || Application().BringModalToFront()) return;
  mnuClipboardClick();
}

bool TfrmMain::OnCopyData(HWND, const COPYDATASTRUCT& data) {
  // A program on its way out takes nothing: the sender then runs on its own.
  if (Application().Terminated()) return false;
  auto phrase = ReadHandover ? ReadHandover(data) : std::nullopt;
  if (!phrase) return false;
  // This handler can run inside any call of ours that waits on another
  // program (the shell's, while the icon is added during FormCreate): the
  // words are kept, and shown from the message loop once that work is done.
  Queue([this, words = std::move(*phrase)] { ShowPhrase(words); });
  return true;
}

bool TfrmMain::ChangeShowHotkey(const core::Hotkey& hotkey) {
  const bool held = showHotkey_.Change(hotkey);
  UpdateClipboardCaption();
  return held;
}

void TfrmMain::SuspendShowHotkey(bool suspend) {
  if (suspend) {
    showHotkey_.Suspend();
  } else {
    showHotkey_.Resume();
  }
  UpdateClipboardCaption();
}

void TfrmMain::UpdateClipboardCaption() {
  mnuClipboard->SetCaption(
      showHotkey_.MenuCaption(forms::LoadText(IDS_CLIPBOARD), forms::LoadText(IDS_HOTKEY_IN_USE)));
}

void TfrmMain::OnDestroy() {
  TrayIconData.Delete();
  showHotkey_.Unregister();
}

void TfrmMain::mnuMostTopClick() {
  mnuMostTop->SetChecked(!mnuMostTop->Checked());
  ApplyMostTop();
}

// Both are applied at once and stored at once; only a user's toggle writes
// them, so set.ini stays as it was for whoever never uses them.
void TfrmMain::mnuStrokeOrderClick() {
  kanji.SetStrokeOrder(!kanji.StrokeOrder());
  mnuStrokeOrder->SetChecked(kanji.StrokeOrderShown());
  FormResize();
  settings::SettingsFile().Write(settings::kStrokeOrder, kanji.StrokeOrder());
}

void TfrmMain::mnuPlayStrokesClick() {
  if (!Visible()) ShowAndReload();
  kanji.PlayStrokes();
}

void TfrmMain::UpdateDrawItem() {
  // The pad finds characters among strokes.dat's: without it, nothing to find.
  const bool usable = kanji.Strokes().Usable();
  mnuDraw->SetEnabled(usable);
  mnuDraw->SetCaption(forms::LoadText(usable ? IDS_DRAW : IDS_DRAW_NO_DATA));
}

void TfrmMain::mnuDrawClick() {
  if (ShowDrawPad && kanji.Strokes().Usable()) ShowDrawPad();
}

void TfrmMain::InsertAtCaret(const std::u16string& text) {
  // Shown first: a first show may resume the study stored in set.ini,
  // which then stops as any other.
  if (!Visible()) ShowAndReload();
  review.Stop();
  study.Stop();
  if (kanji.Playing()) kanji.LeaveCanvas();
  const std::wstring inserted = forms::FromU16(text);
  SendMessageW(edt.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

void TfrmMain::mnuInfoClick() {
  kanji.SetInfo(!kanji.Info());
  mnuInfo->SetChecked(kanji.Info());
  FormResize();
  settings::SettingsFile().Write(settings::kInfo, kanji.Info());
}

sheet::SheetRequest TfrmMain::SheetRequestOfDisplay() {
  // The title is the text's start; a set gives its name.
  constexpr std::size_t kTitleCharacters = 12;
  sheet::SheetRequest request;
  if (study.Active()) {
    request.characters = core::SheetCharacters(study.AllCardsText());
    request.title = forms::FromU16(study.SetName());
  } else {
    request.characters = core::SheetCharacters(forms::ToU16(edt.Text()));
    request.title = forms::FromU16(core::SheetTitle(request.characters, kTitleCharacters));
  }
  request.info = kanji.Info();
  request.face = edt.Font().Name();
  request.textFace = kDesignFontName;
  return request;
}

void TfrmMain::UpdateSheetItem() { mnuSheet->SetEnabled(!SheetRequestOfDisplay().characters.empty()); }

void TfrmMain::mnuRecordClick() {
  // The review's cards and answers, the log read again when it changed, with
  // the review's settings, zone and clock. One that cannot be read gives
  // the usual error, the window not shown.
  const core::review::ReviewDeck& deck = review.LogDeck();
  if (!frmRecord) Application().CreateForm(frmRecord, Handle());
  frmRecord->ShowRecord(deck, review.Skipped(), review.Now());
}

void TfrmMain::mnuSheetClick() {
  sheet::SheetRequest request = SheetRequestOfDisplay();
  if (request.characters.empty()) return;
  if (!frmSheet) Application().CreateForm(frmSheet, kanji.Strokes(), kanji.Data(), Handle());
  frmSheet->ShowSheet(request);
}

void TfrmMain::mnuSettingClick() {
  if (ShowSettingsDialog) ShowSettingsDialog();
}

void TfrmMain::mnuHelpClick() {
  // The manual is looked for in the current directory first, then beside
  // the program (a shortcut or the Start menu starts it elsewhere).
  const std::wstring name = forms::LoadText(IDS_MANUAL_FILE);
  std::wstring manual;
  if (settings::FileExists(name)) {
    manual = name;
  } else if (const std::wstring besideProgram = settings::ProgramDir() + name; settings::FileExists(besideProgram)) {
    manual = besideProgram;
  }
  if (manual.empty()) {
    Application().ShowMessage(forms::LoadText(IDS_MANUAL_MISSING));
    return;
  }
  ShellExecuteW(Handle(), L"open", manual.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TfrmMain::mnuAboutClick() {
  Application().ShowMessage(forms::FormatMessageWithPath(forms::LoadText(IDS_ABOUT_TEXT), L"" MIHARUKA_VERSION_TEXT));
}

void TfrmMain::LoadWords() {
  WordList = std::make_unique<std::vector<std::u16string>>();
  const std::wstring path = settings::WordFilePath();
  if (settings::FileExists(path)) {
    *WordList = settings::LoadWordFile(path);
    for (const auto& word : *WordList) AddWordItem(word);
  } else {
    settings::SaveWordFile(path, *WordList);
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
  study.WordAdded(WordList->size() - 1);
  settings::SaveWordFile(settings::WordFilePath(), *WordList);
}

void TfrmMain::mnuDeleteClick() {
  if (!WordList) return;
  const std::u16string text = forms::ToU16(edt.Text());
  for (std::size_t i = 0; i < WordList->size(); ++i) {
    if ((*WordList)[i] == text) {
      mnuWord->Delete(kFirstWordItem + i);
      WordList->erase(WordList->begin() + static_cast<std::ptrdiff_t>(i));
      study.WordDeleted(i);
      settings::SaveWordFile(settings::WordFilePath(), *WordList);
      return;
    }
  }
}

void TfrmMain::mnuWordCopyClick(forms::TMenuItem& item) {
  review.Stop();
  study.Stop();
  edt.SetText(item.Caption());
}

}  // namespace display
