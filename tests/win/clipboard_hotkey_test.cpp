// The clipboard's hotkey on the display window: registered at start-up as
// set.ini says (named in the tray menu, marked when another program holds
// it, never an error box), changed and let go as the settings dialog asks,
// and what a press does: the clipboard's text shown, a second press hiding
// it; the menu item does the same.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/main_form.h"
#include "forms/application.h"
#include "hotkey_probe.h"
#include "test_clipboard.h"
#include "display_fixture.h"
#include "test_files.h"

namespace {

using hotkey_probe::HotkeyHolder;
using hotkey_probe::IsFree;
using hotkey_probe::kCtrlAltJ;
using hotkey_probe::kCtrlAltK;

// The tests judge the hotkey from two sides: what the form says of itself (held or not, the menu
// caption) and whether the probe finds the combination free in the system, with HotkeyHolder
// playing the other program. The last two tests press no keys: they send WM_HOTKEY with the held
// id or click the menu item, then compare visibility, text and, for the hotkey, set.ini. Hotkeys
// and the clipboard are shared by the whole session, so each form has to be gone before the next
// one starts. kItem is the caption without a key name; the expected captions append a tab and the
// key.
constexpr wchar_t kItem[] = L"クリップボードを表示(&C)";
constexpr core::Hotkey kCtrlShiftF5{MOD_CONTROL | MOD_SHIFT, VK_F5};

class ClipboardHotkeyTest : public DisplayTest {
 protected:
  // The clipboard outlives the form, so its text is taken off here and cannot reach the next test.
  void TearDown() override {
    DisplayTest::TearDown();
    test_clipboard::Put(nullptr, std::nullopt);
  }
  // Gives the root level only, in menu order, with access-key marks and the key name after the tab
  // left in. It reads the global form, so Start must have run.
  std::vector<std::wstring> RootCaptions() {
    std::vector<std::wstring> captions;
    auto& root = display::frmMain->pm.Items();
    for (std::size_t i = 0; i < root.Count(); ++i) captions.push_back(root.Items(i).Caption());
    return captions;
  }
};

TEST_F(ClipboardHotkeyTest, TheMenuItemStandsBetweenStudyAndAlwaysOnTop) {
  Start();
  // The whole list is compared, so an item added, renamed or moved anywhere in the root menu fails
  // this test; "-" stands for a separator.
  const std::vector<std::wstring> expected{L"表示(&V)", L"設定(&S)", L"単語(&W)", L"学習(&L)",
                                           L"クリップボードを表示(&C)\tCtrl+Alt+K", L"手書きで探す(&D)...\tF6",
                                           L"最前面に表示(&T)", L"全体を収める(&F)", L"筆順(&O)",
                                           L"書き順を再生(&P)\tF5", L"文字の情報(&I)", L"練習シートを印刷(&R)...",
                                           L"-", L"説明書(&H)",
                                           L"ﾊﾞｰｼﾞｮﾝ情報(&A)", L"-", L"終了(&E)"};
  EXPECT_EQ(RootCaptions(), expected);
}

TEST_F(ClipboardHotkeyTest, StartUpTakesTheStoredHotkeyAndNamesItInTheMenu) {
  // An empty value and a bad one differ: "Show=" is a choice of no hotkey, while "Ctrl+Banana" or
  // "Shift+K" falls back to Ctrl+Alt+K. Section, key and modifier names are read in any case, with
  // blanks and in either order, so " alt + control+j " is named Ctrl+Alt+J.
  const struct {
    const char* label;
    std::optional<std::string> ini;  // nullopt: no set.ini
    std::wstring caption;
    std::optional<core::Hotkey> held;  // nullopt: no hotkey
  } rows[] = {
      {"no set.ini: the default", std::nullopt, std::wstring(kItem) + L"\tCtrl+Alt+K", kCtrlAltK},
      {"no key: the default", "[Jotyu]\r\nis=1\r\n", std::wstring(kItem) + L"\tCtrl+Alt+K", kCtrlAltK},
      {"a stored hotkey", "[HotKey]\r\nShow=Ctrl+Shift+F5\r\n", std::wstring(kItem) + L"\tCtrl+Shift+F5",
       kCtrlShiftF5},
      {"another spelling: named the program's way", "[hotkey]\r\nshow= alt + control+j \r\n",
       std::wstring(kItem) + L"\tCtrl+Alt+J", kCtrlAltJ},
      {"empty: no hotkey, no key name", "[HotKey]\r\nShow=\r\n", kItem, std::nullopt},
      {"unreadable: the default", "[HotKey]\r\nShow=Ctrl+Banana\r\n", std::wstring(kItem) + L"\tCtrl+Alt+K",
       kCtrlAltK},
      {"a key that types, refused: the default", "[HotKey]\r\nShow=Shift+K\r\n",
       std::wstring(kItem) + L"\tCtrl+Alt+K", kCtrlAltK},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // Without this the file of the row before would still be there for a row that wants none.
    testing_files::Remove(L"set.ini");
    if (row.ini) testing_files::WriteBytes(L"set.ini", *row.ini);
    auto& form = Start();
    EXPECT_EQ(form.mnuClipboard->Caption(), row.caption);
    EXPECT_EQ(form.ClipboardHotkey().Held(), row.held.has_value());
    if (row.held) {
      EXPECT_FALSE(IsFree(*row.held)) << "the program holds it";
    }
    // An empty optional is unequal to every hotkey, so the row without a hotkey checks too that
    // the default was left alone.
    if (row.held != kCtrlAltK) {
      EXPECT_TRUE(IsFree(kCtrlAltK)) << "the default is not taken besides";
    }
    // Rows with a file expect their exact bytes back, so even the odd spelling and the refused
    // keys are not rewritten at start-up.
    EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), row.ini.value_or("")) << "start-up writes nothing";
    EXPECT_TRUE(errors_.empty());
    // Ends the form within the row. Several rows in turn want Ctrl+Alt+K, and a form still alive
    // would hold it against the next one.
    application_.reset();
    EXPECT_TRUE(!row.held || IsFree(*row.held)) << "let go with the window";
  }
}

TEST_F(ClipboardHotkeyTest, AHotkeyAnotherProgramHoldsIsMarkedInUseAndTheProgramGoesOn) {
  // Has to come before Start, which is when the form tries to register its key.
  HotkeyHolder other(kCtrlAltK);
  ASSERT_TRUE(other.Held());
  auto& form = Start();
  EXPECT_TRUE(errors_.empty()) << "no error box at start";
  EXPECT_FALSE(form.ClipboardHotkey().Held());
  EXPECT_EQ(form.mnuClipboard->Caption(), std::wstring(kItem) + L"\tCtrl+Alt+K（使用中）");
  // The menu item still works.
  ASSERT_TRUE(test_clipboard::Put(form.Handle(), u"薔薇"));
  form.mnuClipboard->Click();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), L"薔薇");

  // Once the other program lets it go, confirming the same hotkey takes it.
  other.Release();
  // The same hotkey is not taken as "nothing to change": the form does not hold it yet, so it must
  // be registered now and the mark removed from the caption.
  EXPECT_TRUE(form.ChangeShowHotkey(kCtrlAltK));
  EXPECT_TRUE(form.ClipboardHotkey().Held());
  EXPECT_EQ(form.mnuClipboard->Caption(), std::wstring(kItem) + L"\tCtrl+Alt+K");
  EXPECT_FALSE(IsFree(kCtrlAltK));
}

TEST_F(ClipboardHotkeyTest, ChangingTakesTheNewKeyFirstAndLetsTheOldOneGo) {
  auto& form = Start();
  // Holds its key through all the steps, which is what makes the second one fail.
  HotkeyHolder other(kCtrlShiftF5);
  ASSERT_TRUE(other.Held());
  // The steps run in order on one form, each from the state the last one left: after the first the
  // form holds Ctrl+Alt+J, so the refused second step must still show and hold Ctrl+Alt+J.
  const struct {
    const char* label;
    core::Hotkey to;
    bool taken;
    core::Hotkey holds;  // kNoHotkey: none
    std::wstring caption;
  } steps[] = {
      {"to a free key", kCtrlAltJ, true, kCtrlAltJ, std::wstring(kItem) + L"\tCtrl+Alt+J"},
      {"to one another program holds: the old one stays", kCtrlShiftF5, false, kCtrlAltJ,
       std::wstring(kItem) + L"\tCtrl+Alt+J"},
      {"to the same key", kCtrlAltJ, true, kCtrlAltJ, std::wstring(kItem) + L"\tCtrl+Alt+J"},
      {"to none", core::kNoHotkey, true, core::kNoHotkey, kItem},
      {"back to the default", kCtrlAltK, true, kCtrlAltK, std::wstring(kItem) + L"\tCtrl+Alt+K"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    // The result tells whether the request was met, not whether a key is held: changing to none
    // returns true as well.
    EXPECT_EQ(form.ChangeShowHotkey(step.to), step.taken);
    EXPECT_EQ(form.ClipboardHotkey().Hotkey(), step.holds);
    EXPECT_EQ(form.mnuClipboard->Caption(), step.caption);
    // Of these two exactly the one the form holds may be taken: after the first step K is free and
    // J is not, and after the change to none both are free. Ctrl+Shift+F5 is left out because the
    // other holder has it.
    for (const core::Hotkey& key : {kCtrlAltK, kCtrlAltJ}) {
      // A letter's virtual-key code is its capital's ASCII code, so the cast prints K or J.
      EXPECT_EQ(IsFree(key), !(key == step.holds)) << "Ctrl+Alt+" << static_cast<char>(key.virtualKey);
    }
  }
}

TEST_F(ClipboardHotkeyTest, WhileTheDialogsBoxHasTheFocusTheKeysAreLetGo) {
  auto& form = Start();
  // Suspending lets the registration go but keeps the chosen hotkey, so the caption stays and
  // resuming knows what to take back.
  form.SuspendShowHotkey(true);
  EXPECT_TRUE(IsFree(kCtrlAltK));
  EXPECT_EQ(form.mnuClipboard->Caption(), std::wstring(kItem) + L"\tCtrl+Alt+K") << "let go is not in use";
  form.SuspendShowHotkey(false);
  EXPECT_FALSE(IsFree(kCtrlAltK));
  EXPECT_TRUE(form.ClipboardHotkey().Held());
  {
    SCOPED_TRACE("taken by another program meanwhile");
    form.SuspendShowHotkey(true);
    // Can succeed only between the two calls, while the form has let the key go. Resuming then
    // fails as at start-up: not held, and marked in the menu.
    HotkeyHolder other(kCtrlAltK);
    ASSERT_TRUE(other.Held());
    form.SuspendShowHotkey(false);
    EXPECT_FALSE(form.ClipboardHotkey().Held());
    EXPECT_EQ(form.mnuClipboard->Caption(), std::wstring(kItem) + L"\tCtrl+Alt+K（使用中）");
  }
}

TEST_F(ClipboardHotkeyTest, APressShowsTheClipboardAndASecondPressHidesIt) {
  // These bounds differ from the ones set before each press, so the numbers checked later show
  // whether they came from the file or from the window.
  testing_files::WriteBytes(L"set.ini", "[Size]\r\nX=300\r\nY=120\r\n[Pos]\r\nX=11\r\nY=22\r\n");
  auto& form = Start();
  ASSERT_TRUE(form.ClipboardHotkey().Held());
  const int id = form.ClipboardHotkey().HeldId();
  // The first character lies outside the basic plane and takes two UTF-16 units, so text cut or
  // converted unit by unit would not compare equal.
  ASSERT_TRUE(test_clipboard::Put(form.Handle(), u"𠮷野家"));

  // SendMessageW returns after the form's handler has run, so the checks need no waiting. The
  // handler has to compare the id, since this one is not the form's own.
  SendMessageW(form.Handle(), WM_HOTKEY, static_cast<WPARAM>(id + 100), 0);
  EXPECT_FALSE(form.Visible()) << "another hotkey's id does nothing";

  form.SetBounds(50, 60, 200, 100);  // not where set.ini says
  SendMessageW(form.Handle(), WM_HOTKEY, static_cast<WPARAM>(id), 0);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), L"𠮷野家");
  EXPECT_EQ(form.mnuShow->Caption(), L"非表示(&V)");
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
  EXPECT_EQ(form.Left(), 11) << "shown as a left press shows it: geometry read from set.ini";
  EXPECT_EQ(form.Width(), 300);

  // Moved between the presses so that the stored numbers can only be the window's present ones:
  // width and height go to [Size], left and top to [Pos]. The text still equals the clipboard's,
  // which is why the press hides.
  form.SetBounds(33, 44, 320, 140);
  SendMessageW(form.Handle(), WM_HOTKEY, static_cast<WPARAM>(id), 0);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.edt.Text(), L"");
  EXPECT_EQ(form.mnuShow->Caption(), L"表示(&V)");
  // Hiding also writes [MostTop], which the file did not have at the start.
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"),
            "[Size]\r\nX=320\r\nY=140\r\n[Pos]\r\nX=33\r\nY=44\r\n[MostTop]\r\nis=1\r\n")
      << "hidden as a second left press hides it: geometry stored";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ClipboardHotkeyTest, TheMenuItemDoesWhatTheHotkeyDoesForEveryClipboard) {
  auto& form = Start();
  // The outcome depends on whether the window is shown and whether its text equals the clipboard's
  // once that is made one line. "薔薇\r\n鬱\r\n" becomes "薔薇 鬱": the inner break turns into one space
  // and the last one is dropped, so a display already showing "薔薇 鬱" counts as the same text and
  // is hidden. A clipboard without text, or with blanks only, never hides the window or changes
  // its text.
  const struct {
    const char* label;
    bool shown;
    const wchar_t* text;                    // on the display before
    std::optional<std::u16string> clipboard;  // nullopt: no text on it
    bool shownAfter;
    const wchar_t* textAfter;
  } rows[] = {
      {"hidden: shown with the clipboard's text", false, L"", u"薔薇", true, L"薔薇"},
      {"showing that text: hidden", true, L"薔薇", u"薔薇", false, L""},
      {"showing other text: replaced, still shown", true, L"鬱", u"薔薇", true, L"薔薇"},
      {"lines: one line", false, L"", u"薔薇\r\n鬱\r\n", true, L"薔薇 鬱"},
      {"the same text once made one line: hidden", true, L"薔薇 鬱", u"薔薇\r\n鬱", false, L""},
      {"no text, hidden: shown as a left press, text kept", false, L"鬱", std::nullopt, true, L"鬱"},
      {"no text, shown: stays, text kept", true, L"鬱", std::nullopt, true, L"鬱"},
      {"blanks only: as no text", false, L"鬱", u" \r\n\u3000", true, L"鬱"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // All rows share one form, so it is first toggled into the state the row starts from.
    if (row.shown != form.Visible()) form.mnuShowClick();
    ASSERT_EQ(form.Visible(), row.shown);
    // Set after the toggle, because hiding empties the edit box.
    form.edt.SetText(row.text);
    ASSERT_TRUE(test_clipboard::Put(form.Handle(), row.clipboard));
    form.mnuClipboard->Click();
    EXPECT_EQ(form.Visible(), row.shownAfter);
    EXPECT_EQ(form.edt.Text(), row.textAfter);
    EXPECT_EQ(form.mnuShow->Caption(), row.shownAfter ? L"非表示(&V)" : L"表示(&V)");
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
