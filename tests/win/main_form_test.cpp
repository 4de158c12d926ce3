// The display window in-process: what FormCreate leaves, the font that
// follows the client height, the show/hide cycle and its errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/main_form.h"
#include "display/texts.h"
#include "display/tray_icon.h"
#include "forms/application.h"
#include "display_fixture.h"
#include "test_files.h"

namespace {

class MainFormTest : public DisplayTest {};

TEST_F(MainFormTest, FirstStartIsHiddenAtTheDefaultsWithAnEmptyBox) {
  auto& form = Start();
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(application_->ShowMainForm());
  EXPECT_TRUE(display::ResidentMode);
  EXPECT_EQ(form.Left(), 320);
  EXPECT_EQ(form.Top(), 240);
  EXPECT_EQ(form.Width(), 442);
  EXPECT_EQ(form.Height(), 155);
  EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(form.mnuMostTop->Checked());
  EXPECT_EQ(form.mnuShow->Caption(), L"表示(&V)");
  EXPECT_TRUE(form.mnuShow->Visible());
  EXPECT_EQ(form.edt.Text(), L"");
  EXPECT_EQ(form.edt.Color(), 0);
  EXPECT_EQ(form.edt.Font().Color(), 16777215);
  EXPECT_EQ(form.edt.Font().Name(), L"HGS教科書体");
  EXPECT_EQ(form.btnClose.Left(), -75);
  EXPECT_EQ(form.btnClose.Top(), -25);
  EXPECT_EQ(testing_files::ReadBytes(L"words.txt"), std::string("\xFF\xFE"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(MainFormTest, NonResidentModeShowsTheWindowWithoutAShowItem) {
  testing_files::WriteBytes(L"set.ini", "[Jotyu]\r\nis=0\r\n[MostTop]\r\nis=0\r\n[Font]\r\nName=\r\n");
  auto& form = Start();
  EXPECT_FALSE(display::ResidentMode);
  EXPECT_TRUE(application_->ShowMainForm());
  EXPECT_FALSE(form.mnuShow->Visible());
  EXPECT_EQ(form.mnuShow->Caption(), L"非表示(&V)");
  EXPECT_FALSE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  // An empty name keeps the design font.
  EXPECT_EQ(form.edt.Font().Name(), display::kDesignFontName);
}

TEST_F(MainFormTest, FontFollowsTheClientHeightAndTheBoxCoversTheClientArea) {
  auto& form = Start();
  struct Case {
    int clientHeight;
    int characterHeight;
  };
  const Case cases[] = {{100, 100}, {102, 101}, {98, 99}, {101, 101}, {6, 5}, {1, 1}};
  const int frame = form.Height() - form.ClientHeight();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clientHeight);
    form.SetHeight(c.clientHeight + frame);
    ASSERT_EQ(form.ClientHeight(), c.clientHeight);
    EXPECT_EQ(form.edt.Font().LogFont(96).lfHeight, -c.characterHeight);
    RECT box{};
    GetWindowRect(form.edt.Handle(), &box);
    EXPECT_EQ(box.bottom - box.top, c.clientHeight);
    EXPECT_EQ(box.right - box.left, form.ClientWidth());
    DWORD start = 1, end = 1;
    SendMessageW(form.edt.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
  }
}

int IconWidth(HICON icon) {
  ICONINFO parts{};
  if (!GetIconInfo(icon, &parts)) return 0;
  BITMAP bitmap{};
  GetObjectW(parts.hbmColor ? parts.hbmColor : parts.hbmMask, sizeof(bitmap), &bitmap);
  if (parts.hbmColor) DeleteObject(parts.hbmColor);
  if (parts.hbmMask) DeleteObject(parts.hbmMask);
  return bitmap.bmWidth;
}

TEST_F(MainFormTest, ADensityChangeGivesTheWindowANewPairOfIconsForIt) {
  auto& form = Start();
  const auto icon = [&](WPARAM which) { return reinterpret_cast<HICON>(SendMessageW(form.Handle(), WM_GETICON, which, 0)); };
  const HICON bigBefore = icon(ICON_BIG);
  const HICON smallBefore = icon(ICON_SMALL);
  ASSERT_TRUE(bigBefore && smallBefore);
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(form.Dpi(), form.Dpi()), reinterpret_cast<LPARAM>(&r));
  EXPECT_NE(icon(ICON_BIG), bigBefore) << "the big icon made again";
  EXPECT_NE(icon(ICON_SMALL), smallBefore) << "the small icon made again";
  const UINT dpi = static_cast<UINT>(form.Dpi());
  EXPECT_EQ(IconWidth(icon(ICON_BIG)), GetSystemMetricsForDpi(SM_CXICON, dpi));
  EXPECT_EQ(IconWidth(icon(ICON_SMALL)), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
  EXPECT_TRUE(errors_.empty());
}

TEST(TrayIconTest, TheTrayIconIsItsOwnAtTheSystemsSmallSize) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"tray owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(window);
  HICON icon = nullptr;
  {
    display::TrayIcon tray;
    tray.Fill(window, L"MAINICON", L"tip");
    icon = tray.Icon();
    ASSERT_TRUE(icon);
    // The notification area's size follows the system's density, whatever
    // any window's is.
    EXPECT_EQ(IconWidth(icon), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(IconWidth(icon), GetSystemMetricsForDpi(SM_CXSMICON, GetDpiForSystem()));
  }
  ICONINFO parts{};
  EXPECT_FALSE(GetIconInfo(icon, &parts)) << "the record's icon went with it";
  DestroyWindow(window);
}

TEST_F(MainFormTest, HidingStoresGeometryAndClearsTheTextShowingReadsItBack) {
  auto& form = Start();
  form.mnuShowClick();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.mnuShow->Caption(), L"非表示(&V)");
  form.SetBounds(10, 20, 300, 200);
  form.edt.SetText(L"薔薇");
  form.mnuShowClick();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.mnuShow->Caption(), L"表示(&V)");
  EXPECT_EQ(form.edt.Text(), L"");
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"),
            "[Size]\r\nX=300\r\nY=200\r\n[Pos]\r\nX=10\r\nY=20\r\n[MostTop]\r\nis=1\r\n");
  // A word picked while hidden stays for the next showing.
  form.edt.SetText(L"鬱");
  form.mnuShowClick();
  EXPECT_EQ(form.edt.Text(), L"鬱");
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Width(), 300);
}

// A show takes the look set.ini holds at that moment, whatever changed the
// file since the last show, even an edit that keeps its size, or one made
// while the window was shown, before hiding wrote its geometry.
TEST_F(MainFormTest, ShowingTakesTheLookTheFileHoldsNow) {
  const struct {
    const char* label;
    const char* from;  // nullptr: set.ini removed
    const char* to;
    bool whileShown;
    int left, width;
    forms::TColor fore;
  } rows[] = {
      {"a colour, the file's size kept", "Fore=16711680", "Fore=00065280", false, 10, 300, 65280},
      {"a colour, while shown", "Fore=16711680", "Fore=00065280", true, 10, 300, 65280},
      {"the place", "[Pos]\r\nX=10\r\n", "[Pos]\r\nX=140\r\n", false, 140, 300, 16711680},
      {"removed", nullptr, nullptr, false, 320, 442, 16777215},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    auto& form = Start("[Size]\r\nX=300\r\nY=200\r\n[Pos]\r\nX=10\r\nY=20\r\n[Color]\r\nFore=16711680\r\n");
    // Two rounds first: the look read at a show, the geometry written back
    // on hiding.
    for (int round = 0; round < 2; ++round) {
      form.mnuShowClick();
      form.mnuShowClick();
    }
    const auto edit = [&row] {
      if (!row.from) {
        testing_files::Remove(L"set.ini");
        return;
      }
      std::string bytes = testing_files::ReadBytes(L"set.ini");
      const std::size_t at = bytes.find(row.from);
      ASSERT_NE(at, std::string::npos) << bytes;
      bytes.replace(at, std::string_view(row.from).size(), row.to);
      testing_files::WriteBytes(L"set.ini", bytes);
    };
    form.mnuShowClick();
    if (row.whileShown) edit();
    form.mnuShowClick();
    if (!row.whileShown) edit();
    form.mnuShowClick();
    EXPECT_EQ(form.Left(), row.left);
    EXPECT_EQ(form.Width(), row.width);
    EXPECT_EQ(form.edt.Font().Color(), row.fore);
    form.mnuShowClick();
    application_.reset();
  }
  EXPECT_TRUE(errors_.empty());
}

// A geometry the file refused to take is not taken for stored: the next
// show puts the window where the file says.
TEST_F(MainFormTest, AShowAfterARefusedSaveTakesTheFilesPlace) {
  auto& form = Start("[Size]\r\nX=300\r\nY=200\r\n[Pos]\r\nX=10\r\nY=20\r\n");
  form.mnuShowClick();
  form.SetBounds(50, 60, 333, 222);
  {
    testing_files::HeldFile held(L"set.ini");
    ASSERT_TRUE(held.Held());
    form.mnuShowClick();
  }
  ASSERT_EQ(errors_.size(), 1u);
  form.mnuShowClick();
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Top(), 20);
  EXPECT_EQ(form.Width(), 300);
}

// A file another program holds cannot be read (the profile functions give
// the defaults): the show keeps the look read before, and the first show
// after the file is free again takes what it holds.
TEST_F(MainFormTest, AShowAfterTheFileWasHeldTakesWhatItHolds) {
  auto& form = Start("[Color]\r\nFore=16711680\r\n");
  form.mnuShowClick();
  form.mnuShowClick();
  std::string bytes = testing_files::ReadBytes(L"set.ini");
  const std::size_t at = bytes.find("Fore=16711680");
  ASSERT_NE(at, std::string::npos) << bytes;
  bytes.replace(at, 13, "Fore=00065280");
  testing_files::WriteBytes(L"set.ini", bytes);
  {
    testing_files::HeldFile held(L"set.ini");
    ASSERT_TRUE(held.Held());
    form.mnuShowClick();
    EXPECT_EQ(form.edt.Font().Color(), 16711680);
  }
  form.mnuShowClick();
  form.mnuShowClick();
  EXPECT_EQ(form.edt.Font().Color(), 65280);
  EXPECT_TRUE(errors_.empty());
}

// The user's size and place survive a show while another program holds
// set.ini: the window comes up where it was, and hiding (once the file is
// free) writes that place back, not the defaults. Only a first read, with
// nothing read before, falls back to the defaults.
TEST_F(MainFormTest, AShowWhileTheFileIsHeldKeepsTheStoredPlace) {
  const std::string stored = "[Size]\r\nX=700\r\nY=400\r\n[Pos]\r\nX=60\r\nY=60\r\n[Color]\r\nFore=16711680\r\n";
  auto& form = Start(stored.c_str());
  form.mnuShowClick();
  form.mnuShowClick();
  // Another program edits a colour and holds the file while the window shows.
  std::string bytes = testing_files::ReadBytes(L"set.ini");
  const std::size_t at = bytes.find("Fore=16711680");
  ASSERT_NE(at, std::string::npos) << bytes;
  bytes.replace(at, 13, "Fore=00065280");
  testing_files::WriteBytes(L"set.ini", bytes);
  {
    testing_files::HeldFile held(L"set.ini");
    ASSERT_TRUE(held.Held());
    form.mnuShowClick();
    EXPECT_EQ(form.Left(), 60);
    EXPECT_EQ(form.Top(), 60);
    EXPECT_EQ(form.Width(), 700);
    EXPECT_EQ(form.Height(), 400);
  }
  form.mnuShowClick();
  const std::string after = testing_files::ReadBytes(L"set.ini");
  EXPECT_NE(after.find("[Size]\r\nX=700\r\nY=400\r\n[Pos]\r\nX=60\r\nY=60\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("Fore=00065280"), std::string::npos) << after;
  EXPECT_TRUE(errors_.empty());
}

// Windows may end the process as soon as WM_ENDSESSION is answered: a
// shown window stores its place then, a hidden one writes nothing, and
// the program ends (a hand-over is refused from then on).
TEST_F(MainFormTest, TheSessionEndingStoresAShownWindowsGeometryAndEndsTheProgram) {
  const struct {
    const char* label;
    bool shown;
    const char* stored;  // nullptr: no set.ini
  } rows[] = {
      {"shown", true, "[Size]\r\nX=333\r\nY=222\r\n[Pos]\r\nX=11\r\nY=22\r\n[MostTop]\r\nis=1\r\n"},
      {"hidden", false, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    testing_files::Remove(L"set.ini");
    auto& form = Start();
    form.mnuShowClick();
    form.SetBounds(11, 22, 333, 222);
    if (!row.shown) form.mnuShowClick();
    testing_files::Remove(L"set.ini");
    SendMessageW(form.Handle(), WM_QUERYENDSESSION, 0, 0);
    SendMessageW(form.Handle(), WM_ENDSESSION, TRUE, 0);
    if (row.stored) {
      EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), row.stored);
    } else {
      EXPECT_FALSE(testing_files::FileExists(testing_files::BesideProgram(L"set.ini")));
    }
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(application_->Terminated());
    EXPECT_FALSE(display::WordList);
    EXPECT_TRUE(errors_.empty());
  }
}

// A session that goes on (WM_ENDSESSION with FALSE: another program refused
// to end) changes nothing.
TEST_F(MainFormTest, ASessionThatGoesOnChangesNothing) {
  auto& form = Start();
  form.mnuShowClick();
  SendMessageW(form.Handle(), WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(application_->Terminated());
  EXPECT_FALSE(testing_files::FileExists(testing_files::BesideProgram(L"set.ini")));
}

TEST_F(MainFormTest, AFailedSaveOfTheGeometryIsShownAndTheWindowStillHides) {
  auto& form = Start();
  form.mnuShowClick();
  form.SetBounds(11, 22, 333, 222);
  {
    testing_files::HeldFile held(L"set.ini");
    ASSERT_TRUE(held.Held());
    form.mnuShowClick();
  }
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.mnuShow->Caption(), L"表示(&V)");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], testing_files::BesideProgram(L"set.ini") + L" に書き込めません.");
}

TEST_F(MainFormTest, AWordFileThatCannotBeOpenedStopsFormCreateWithTheWindowAlreadyReady) {
  testing_files::WriteBytes(L"words.txt", "\xFF\xFE" "a\0\r\0\n\0");
  testing_files::HeldFile held(L"words.txt");
  ASSERT_TRUE(held.Held());
  auto& form = Start();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], L"ファイル " + testing_files::BesideProgram(L"words.txt") + L" は開けません.");
  // The box came when the window was already as the user sees it: the
  // close button out of sight, the box empty.
  EXPECT_EQ(form.btnClose.Left(), -form.btnClose.Width());
  EXPECT_EQ(form.btnClose.Top(), -form.btnClose.Height());
  EXPECT_EQ(form.edt.Text(), L"");
  ASSERT_TRUE(display::WordList);
  EXPECT_TRUE(display::WordList->empty());
  EXPECT_EQ(form.mnuWord->Count(), 3u);
}

TEST_F(MainFormTest, WordCommandsKeepListMenuAndFileInStep) {
  auto& form = Start();
  const auto words = [&] {
    std::vector<std::wstring> captions;
    for (std::size_t i = 3; i < form.mnuWord->Count(); ++i) captions.push_back(form.mnuWord->Items(i).Caption());
    return captions;
  };
  for (const wchar_t* word : {L"abc", L"-", L"a&b", L"abc", L"\U00020BB7"}) {
    form.edt.SetText(word);
    form.mnuAddClick();
  }
  EXPECT_EQ(words(), (std::vector<std::wstring>{L"abc", L"-", L"a&b", L"abc", L"\U00020BB7"}));
  form.edt.SetText(L"abc");
  form.mnuDeleteClick();
  EXPECT_EQ(words(), (std::vector<std::wstring>{L"-", L"a&b", L"abc", L"\U00020BB7"}));
  // Picking an item puts exactly its word on the display, "&" and all.
  form.mnuWord->Items(4).Click();
  EXPECT_EQ(form.edt.Text(), L"a&b");
  form.mnuWord->Items(6).Click();
  form.mnuDeleteClick();
  EXPECT_EQ(words(), (std::vector<std::wstring>{L"-", L"a&b", L"abc"}));
  EXPECT_EQ(display::WordList->size(), 3u);
  std::string expected = "\xFF\xFE";
  for (const char* w : {"-", "a&b", "abc"}) {
    for (const char* p = w; *p; ++p) expected += std::string{*p, '\0'};
    expected += std::string("\r\0\n\0", 4);
  }
  EXPECT_EQ(testing_files::ReadBytes(L"words.txt"), expected);
}

}  // namespace
