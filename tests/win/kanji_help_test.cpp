// Stroke order and the character's facts in-process: where the stroke-order
// font comes from, the face the display's box really draws with, the strip
// under the big text and what it says, and set.ini left as it was until the
// user toggles either.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h:
#include <psapi.h>

#include <memory>
#include <string>
#include <vector>

#include "core/font_size.h"
#include "kanji/kanji_facts.h"
#include "display/main_form.h"
#include "kanji/stroke_order_font.h"
#include "display/texts.h"
#include "forms/application.h"
#include "forms/handles.h"
#include "forms/menu.h"
#include "forms/private_font.h"
#include "display_fixture.h"
#include "process_memory.h"
#include "test_files.h"

namespace {

// The Debian package fonts-kanjistrokeorders, as Wine sees the machine's files.
constexpr wchar_t kDebianStrokeFont[] =
    L"Z:\\usr\\share\\fonts\\truetype\\kanjistrokeorders\\KanjiStrokeOrders_v4.003.ttf";
// A font of another face (Debian package fonts-dejavu-core).
constexpr wchar_t kOtherFont[] = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
// A face no system has.
constexpr wchar_t kNoSuchFace[] = L"MiharukaNoSuchStrokeFace";

// Folders count as well as files, and a failure of any kind to read the attributes counts as
// absent.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The face a window's font really selects: what the font mapper made of the
// name it was asked for.
std::wstring FaceDrawnBy(HWND window) {
  // The window keeps ownership of the font it returns, so the handle is only selected here and
  // never deleted.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  forms::ScopedSelect select(dc.Get(), font);
  wchar_t face[LF_FACESIZE] = {};
  // GetTextFaceW reports the face of the font as realised in the device context, which can differ
  // from the name stored in the LOGFONT when the mapper had to substitute.
  GetTextFaceW(dc.Get(), static_cast<int>(std::size(face)), face);
  return face;
}

// The height of a line of text in a window's font.
int LineHeightOf(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  forms::ScopedSelect select(dc.Get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  // tmHeight is ascent plus descent, the whole cell of a line, without the extra leading a font
  // may suggest between lines.
  return metrics.tmHeight;
}

using testing_memory::PrivateBytes;

// kanjidic.dat as the build leaves it, beside the program (the tests run
// one folder below it).
std::wstring BuiltKanjiData() { return testing_files::BesideProgram(L"..\\kanjidic.dat"); }

// A folder of its own beside the test program, removed with its files.
class ScratchFolder {
 public:
  // The trailing backslash lets the other methods append a file name directly. Clearing first
  // removes what an interrupted run may have left, so each test begins with an empty folder.
  explicit ScratchFolder(const wchar_t* name) : path_(testing_files::BesideProgram(name) + L"\\") {
    Clear();
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~ScratchFolder() { Clear(); }
  // A copy would clear the folder in its own destructor while the first object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::wstring& Path() const { return path_; }
  // Writes the bytes exactly as given, zero bytes included, replacing a file of the same name. The
  // returned full path lets a test write a file and name it in its table in one expression.
  std::wstring Write(const wchar_t* name, std::string_view bytes) const {
    const std::wstring path = path_ + name;
    forms::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return path;
  }
  // FALSE lets the copy replace a file that already has this name.
  std::wstring Copy(const wchar_t* from, const wchar_t* name) const {
    const std::wstring path = path_ + name;
    CopyFileW(from, path.c_str(), FALSE);
    return path;
  }

 private:
  // Deletes the files directly in the folder and then the folder itself. Subfolders are skipped,
  // and RemoveDirectoryW refuses a folder that is not empty, so a test that makes a subfolder has
  // to remove it before this runs.
  void Clear() const {
    WIN32_FIND_DATAW found{};
    forms::UniqueFind find(FindFirstFileW((path_ + L"*").c_str(), &found));
    if (find) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((path_ + found.cFileName).c_str());
      } while (FindNextFileW(find.Get(), &found));
    }
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring path_;
};

// --- the menu's greyed items ----------------------------------------------

TEST(MenuItemTest, TheNativeMenuShowsEachItemsCheckAndGreyedState) {
  forms::TMenuItem root;
  struct Case {
    const wchar_t* caption;
    bool checked;
    bool enabled;
  };
  // The four rows are every combination of the two flags, so a state that overwrote the other
  // instead of joining it would show.
  const Case cases[] = {{L"plain", false, true}, {L"checked", true, true}, {L"greyed", false, false},
                        {L"greyed and checked", true, false}};
  for (const auto& c : cases) {
    auto& item = root.Add(c.caption);
    item.SetChecked(c.checked);
    item.SetEnabled(c.enabled);
  }
  // The child makes this fifth entry a submenu, which carries its greyed state separately from the
  // four plain commands.
  auto& parent = root.Add(L"submenu");
  parent.Add(L"child");
  parent.SetEnabled(false);
  std::vector<forms::TMenuItem*> commands;
  std::vector<std::pair<HMENU, const forms::TMenuItem*>> submenus;
  forms::UniqueMenu menu(root.BuildNative(commands, submenus));
  // The count has to be right before the states are read: GetMenuState answers a missing position
  // with all bits set, which would look checked and greyed.
  ASSERT_EQ(GetMenuItemCount(menu.Get()), 5);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].caption);
    const UINT state = GetMenuState(menu.Get(), static_cast<UINT>(i), MF_BYPOSITION);
    EXPECT_EQ((state & MF_CHECKED) != 0, cases[i].checked);
    EXPECT_EQ((state & MF_GRAYED) != 0, !cases[i].enabled);
  }
  // For a submenu the low byte holds the flags and the high byte the number of items; MF_GRAYED
  // lies in the low byte, so the one child does not disturb the test.
  EXPECT_NE(GetMenuState(menu.Get(), 4, MF_BYPOSITION) & MF_GRAYED, 0u) << "a greyed submenu";
}

// --- where the stroke-order font comes from -------------------------------

TEST(StrokeOrderFontTest, AFontFileIsLoadedForThisProcessAndLetGoWithItsOwner) {
  if (!Exists(kOtherFont)) GTEST_SKIP() << "needs DejaVuSans.ttf (Debian package fonts-dejavu-core)";
  // The font is loaded from a copy of its own, so the removal check at the end concerns a path
  // that only this test has loaded.
  ScratchFolder folder(L"private-font");
  const std::wstring path = folder.Copy(kOtherFont, L"Other.ttf");
  {
    forms::PrivateFontFile file(path);
    EXPECT_TRUE(file.Loaded());
    EXPECT_GE(file.FontCount(), 1);
    // Both objects are destroyed at the end of this block. The moved-from one must have given up
    // its load, or the same font would be released twice.
    forms::PrivateFontFile moved(std::move(file));
    EXPECT_FALSE(file.Loaded());
    EXPECT_TRUE(moved.Loaded());
  }
  // Let go once, by the one that held it: nothing is left to remove.
  EXPECT_FALSE(RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr));
  forms::PrivateFontFile garbage(folder.Write(L"garbage.ttf", "not a font at all"));
  EXPECT_FALSE(garbage.Loaded());
}

// Each row is tried in two ways: by handing its files straight to LoadFaceFromFiles, and through a
// StrokeOrderFont that searches the folder itself. All the files are written before the loop
// starts, so it is the explicit list that tells the rows apart.
TEST(StrokeOrderFontTest, OnlyAFileThatReallyGivesTheFaceCounts) {
  ScratchFolder folder(L"stroke-font");
  // The face is one no system has: only a file beside the program could give it.
  struct Case {
    const char* label;
    std::vector<std::wstring> files;
  };
  // The files are created while this table is being initialised. The header row gives its length,
  // 24, explicitly because its text begins with a zero byte and would otherwise be taken as empty.
  std::vector<Case> cases = {
      {"no file", {}},
      {"a file that is no font", {folder.Write(L"MiharukaNoSuchStrokeFace_v1.ttf", "garbage, not a TrueType font")}},
      {"an empty file", {folder.Write(L"MiharukaNoSuchStrokeFace_v2.ttf", "")}},
      // A header that claims more tables than the file holds (Wine's loader
      // dies reading past its end when it is handed such a file).
      {"a TrueType header and nothing after it",
       {folder.Write(L"MiharukaNoSuchStrokeFace_v4.ttf", std::string_view("\0\1\0\0 this is not a font", 24))}},
  };
  if (Exists(kOtherFont)) {
    // The whole font is read into memory so that half of it can be written out as a file of its
    // own.
    std::string other;
    {
      forms::UniqueFile file(CreateFileW(kOtherFont, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
      other.resize(GetFileSize(file.Get(), nullptr));
      DWORD read = 0;
      ReadFile(file.Get(), other.data(), static_cast<DWORD>(other.size()), &read, nullptr);
    }
    // The first half keeps the genuine start of a font file, so it gets further than plain garbage
    // before the missing data matters.
    cases.push_back({"a real font cut in half",
                     {folder.Write(L"MiharukaNoSuchStrokeFace_v5.ttf", std::string_view(other).substr(0, other.size() / 2))}});
    // This row has to stay the last one: the check after the loop reaches its file through
    // cases.back().
    cases.push_back({"a real font of another face", {folder.Copy(kOtherFont, L"MiharukaNoSuchStrokeFace_v3.ttf")}});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(display::LoadFaceFromFiles(kNoSuchFace, c.files).Loaded());
    display::StrokeOrderFont font(kNoSuchFace, folder.Path());
    // kNone means neither an installed face nor a file was accepted, although the folder holds
    // files named after the face.
    EXPECT_EQ(font.Where(), display::StrokeOrderFont::Source::kNone);
  }
  // A font that was loaded only to be found wanting is let go again.
  if (Exists(kOtherFont)) {
    // This row's file is a complete font, so it can really be loaded before its face is found to
    // be the wrong one. RemoveFontResourceExW would succeed if that load were still held.
    EXPECT_FALSE(RemoveFontResourceExW(cases.back().files[0].c_str(), FR_PRIVATE, nullptr));
  }
}

TEST(StrokeOrderFontTest, FilesNamedAfterTheFaceAreTriedNewestFirst) {
  ScratchFolder folder(L"stroke-font-names");
  // The content is a single letter, so the list can only come from the names. Two of the names
  // must not appear: one belongs to another face, the other has the extension .otf.
  for (const wchar_t* name : {L"KanjiStrokeOrders_v2.001.ttf", L"KanjiStrokeOrders_v4.003.ttf",
                              L"kanjistrokeorders.ttf", L"Other.ttf", L"KanjiStrokeOrders_v4.003.otf"}) {
    folder.Write(name, "x");
  }
  // A folder whose name fits the pattern must not be taken for a font file. It is removed right
  // after the listing, because ScratchFolder does not delete subfolders.
  CreateDirectoryW((folder.Path() + L"KanjiStrokeOrders_dir.ttf").c_str(), nullptr);
  const std::vector<std::wstring> files = display::FontFilesFor(L"KanjiStrokeOrders", folder.Path());
  RemoveDirectoryW((folder.Path() + L"KanjiStrokeOrders_dir.ttf").c_str());
  // Names compare as the file system matches them, without regard to case.
  std::vector<std::wstring> names;
  // Path() ends in a backslash, so cutting off its length leaves the bare file name.
  for (const auto& file : files) names.push_back(file.substr(folder.Path().size()));
  // The name without a version comes first, then version 4.003 before 2.001.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"kanjistrokeorders.ttf", L"KanjiStrokeOrders_v4.003.ttf",
                                              L"KanjiStrokeOrders_v2.001.ttf"}));
}

TEST(StrokeOrderFontTest, TheInstalledFontIsFoundAndLookedUpOnlyWhenAsked) {
  // Constructing the object must not search for anything; this is checked before the skip, so it
  // holds on machines without the font too.
  display::StrokeOrderFont font;
  EXPECT_FALSE(font.LookedUp());
  if (!forms::FaceAvailable(display::kStrokeOrderFace)) {
    GTEST_SKIP() << "KanjiStrokeOrders is not installed here (Debian package fonts-kanjistrokeorders)";
  }
  // Where() is what sets off the search, so LookedUp() turns true only after this line.
  EXPECT_EQ(font.Where(), display::StrokeOrderFont::Source::kInstalled);
  EXPECT_TRUE(font.LookedUp());
  EXPECT_TRUE(forms::FaceAvailable(L"kanjistrokeorders")) << "face names compare without regard to case";
  EXPECT_FALSE(forms::FaceAvailable(kNoSuchFace));
  // GDI takes an empty face name to mean any font, so an empty name must not count as a face that
  // is present.
  EXPECT_FALSE(forms::FaceAvailable(L""));
}

// --- the display window ---------------------------------------------------

class KanjiHelpTest : public DisplayTest {
 protected:
  static void NeedStrokeFont() {
    if (!forms::FaceAvailable(display::kStrokeOrderFace)) {
      GTEST_SKIP() << "KanjiStrokeOrders is not installed here (Debian package fonts-kanjistrokeorders)";
    }
  }
  // Puts a new, still unread table in place of the form's own. The file is read only once the
  // strip needs facts, so this belongs before the first text is typed.
  static void UseBuiltData(display::TfrmMain& form) { form.kanji.Data() = display::KanjiData(BuiltKanjiData()); }
  // Measures the outer height, borders included, so that the box and the strip can be added up and
  // compared with the client height.
  static int BoxHeight(const display::TfrmMain& form) {
    RECT box{};
    GetWindowRect(form.edt.Handle(), &box);
    return box.bottom - box.top;
  }
};

TEST_F(KanjiHelpTest, OffByDefaultTheDisplayIsAsAlwaysAndSetIniUntouched) {
  auto& form = Start();
  EXPECT_FALSE(form.mnuStrokeOrder->Checked());
  EXPECT_FALSE(form.mnuInfo->Checked());
  EXPECT_FALSE(form.kanji.Font().LookedUp()) << "the stroke-order font is looked for only when needed";
  // The menu item toggles the window: this click shows it, and the one near the end of the test
  // hides it.
  form.mnuShowClick();
  form.edt.SetText(L"鬱");
  EXPECT_FALSE(form.kanji.strip.Visible());
  EXPECT_EQ(form.kanji.strip.Height(), 0);
  EXPECT_EQ(BoxHeight(form), form.ClientHeight());
  EXPECT_TRUE(form.kanji.strip.Lines().empty());
  EXPECT_FALSE(form.kanji.Data().Read()) << "the facts are not read while the strip is off";
  form.mnuShowClick();
  // After showing and hiding, the file holds only the window's size, position and topmost flag.
  // There is no [StrokeOrder] or [Info] section until one of them is toggled.
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"),
            "[Size]\r\nX=442\r\nY=155\r\n[Pos]\r\nX=320\r\nY=240\r\n[MostTop]\r\nis=1\r\n");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KanjiHelpTest, TogglingStoresEachSettingAtOnceAndAFreshStartRestoresIt) {
  NeedStrokeFont();
  auto& form = Start();
  form.mnuStrokeOrderClick();
  // The whole file is compared after each click, so a setting that was written late, or another
  // section written along with it, would show.
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), "[StrokeOrder]\r\nis=1\r\n");
  form.mnuInfoClick();
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), "[StrokeOrder]\r\nis=1\r\n[Info]\r\nis=1\r\n");
  form.mnuStrokeOrderClick();
  // Switching off stores 0 in the existing section; it neither removes the section nor adds a
  // second one.
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), "[StrokeOrder]\r\nis=0\r\n[Info]\r\nis=1\r\n");
  EXPECT_FALSE(form.mnuStrokeOrder->Checked());
  EXPECT_TRUE(form.mnuInfo->Checked());

  // The first run is torn down before the next begins, so what `again` shows can only come from
  // the settings text passed to Start.
  application_.reset();
  auto& again = Start("[StrokeOrder]\r\nis=1\r\n[Info]\r\nis=1\r\n");
  EXPECT_TRUE(again.kanji.StrokeOrder());
  EXPECT_TRUE(again.kanji.Info());
  EXPECT_TRUE(again.kanji.strip.Visible());
  EXPECT_EQ(FaceDrawnBy(again.edt.Handle()), display::kStrokeOrderFace);
  EXPECT_GT(again.kanji.strip.Height(), 0);
  // The box and the strip share the client area without a gap or an overlap.
  EXPECT_EQ(BoxHeight(again) + again.kanji.strip.Height(), again.ClientHeight());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KanjiHelpTest, StrokeOrderDrawsInTheStrokeFontAndOffBringsTheChosenFaceBack) {
  NeedStrokeFont();
  auto& form = Start("[Font]\r\nName=IPAexMincho\r\n");
  form.mnuShowClick();
  form.edt.SetText(L"鬱");
  // The face is recorded as drawn, because the mapper may substitute another one where IPAexMincho
  // is not installed. The later comparison then holds either way.
  const std::wstring chosen = FaceDrawnBy(form.edt.Handle());
  ASSERT_NE(chosen, display::kStrokeOrderFace);

  form.mnuStrokeOrderClick();
  EXPECT_TRUE(form.mnuStrokeOrder->Checked());
  EXPECT_EQ(FaceDrawnBy(form.edt.Handle()), display::kStrokeOrderFace);
  // Its whole line, numbers and all, fits the box at every size: no
  // stroke is cut off, and little room is lost.
  const int frame = form.Height() - form.ClientHeight();
  for (int clientHeight : {40, 60, 123, 400, 771}) {
    SCOPED_TRACE(clientHeight);
    form.SetHeight(clientHeight + frame);
    RECT box{};
    GetClientRect(form.edt.Handle(), &box);
    const int line = LineHeightOf(form.edt.Handle());
    // With a box 400 pixels high inside, the line must measure between 360 and 400 pixels.
    EXPECT_LE(line, box.bottom);
    EXPECT_GE(line, box.bottom * 9 / 10);
  }
  // Every show applies the stored face again; stroke order stays in front of it.
  form.mnuShowClick();
  // The click before this one hides the window and this one shows it again, which makes it a fresh
  // showing with stroke order still on.
  form.mnuShowClick();
  EXPECT_EQ(FaceDrawnBy(form.edt.Handle()), display::kStrokeOrderFace);
  form.RefreshFromSettings();
  EXPECT_EQ(FaceDrawnBy(form.edt.Handle()), display::kStrokeOrderFace);

  form.mnuStrokeOrderClick();
  EXPECT_FALSE(form.mnuStrokeOrder->Checked());
  // The font's name and the face it draws are checked separately, since a correct name could still
  // be drawn with a leftover font.
  EXPECT_EQ(form.edt.Font().Name(), L"IPAexMincho");
  EXPECT_EQ(FaceDrawnBy(form.edt.Handle()), chosen);
  // A negative lfHeight asks for a character height instead of a cell height, hence the minus
  // sign. The expected value goes from client height to points and from points to pixels.
  EXPECT_EQ(form.edt.Font().LogFont(form.Dpi()).lfHeight,
            -core::CharacterHeightForPoints(core::FontPointsForClientHeight(form.ClientHeight(), form.Dpi()),
                                            form.Dpi()))
      << "the usual size rule again";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KanjiHelpTest, WithoutTheFontTheItemIsGreyedSaysWhyAndTheChosenFaceStays) {
  ScratchFolder folder(L"no-stroke-font");
  // The name fits the face but the content does not, so the search has a candidate to turn down
  // instead of an empty folder.
  folder.Write(L"MiharukaNoSuchStrokeFace.ttf", "not a font");
  auto& form = Start("[Font]\r\nName=IPAexMincho\r\n");
  // A face no system has, set before the font is first looked for.
  ASSERT_FALSE(form.kanji.Font().LookedUp());
  // The replacement has to come before the first lookup, or the form could already have settled on
  // the installed font.
  form.kanji.Font() = display::StrokeOrderFont(kNoSuchFace, folder.Path());
  form.mnuShowClick();
  form.kanji.UpdateStrokeOrderItem(*form.mnuStrokeOrder);
  EXPECT_FALSE(form.mnuStrokeOrder->Enabled());
  EXPECT_FALSE(form.mnuStrokeOrder->Checked());
  // The reason is part of the caption, so the user can read why the item is greyed.
  EXPECT_EQ(form.mnuStrokeOrder->Caption(), L"筆順(&O)（フォントがありません）");
  // Asked for all the same (as a stored setting is): the chosen face stays.
  form.kanji.SetStrokeOrder(true);
  // The setting and what is shown are separate: the wish is switched on, yet nothing counts as
  // shown without a font to draw it.
  EXPECT_FALSE(form.kanji.StrokeOrderShown());
  form.ShowAndReload();
  EXPECT_EQ(form.edt.Font().Name(), L"IPAexMincho");
  // Updated again now that the setting is on: the check mark has to follow what is shown, not what
  // was asked for.
  form.kanji.UpdateStrokeOrderItem(*form.mnuStrokeOrder);
  EXPECT_FALSE(form.mnuStrokeOrder->Checked());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KanjiHelpTest, WithTheFontTheItemIsEnabledAndNamedPlainly) {
  NeedStrokeFont();
  auto& form = Start();
  // The item's caption, enabled state and check mark are brought up to date by this call, which
  // also looks for the font.
  form.kanji.UpdateStrokeOrderItem(*form.mnuStrokeOrder);
  EXPECT_TRUE(form.kanji.Font().LookedUp());
  EXPECT_TRUE(form.mnuStrokeOrder->Enabled());
  EXPECT_EQ(form.mnuStrokeOrder->Caption(), L"筆順(&O)");
  EXPECT_FALSE(form.mnuStrokeOrder->Checked());
  // The new items stand after Fit the whole phrase, in this order.
  auto& root = form.pm.Items();
  // The position is found by comparing addresses, so items added higher up in the menu do not
  // upset the check on the three that follow.
  std::size_t fit = 0;
  while (&root.Items(fit) != form.mnuFit) ++fit;
  EXPECT_EQ(&root.Items(fit + 1), form.mnuStrokeOrder);
  EXPECT_EQ(&root.Items(fit + 2), form.mnuPlayStrokes);
  EXPECT_EQ(&root.Items(fit + 3), form.mnuInfo);
  EXPECT_EQ(form.mnuInfo->Caption(), L"文字の情報(&I)");
}

TEST_F(KanjiHelpTest, TheStripDescribesWhatIsTypedAndTheBigTextFillsTheHeightAboveIt) {
  auto& form = Start();
  UseBuiltData(form);
  form.mnuShowClick();
  form.mnuInfoClick();
  EXPECT_FALSE(form.kanji.Data().Read()) << "nothing typed yet: the facts are not read";
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> lines;
  };
  // The rows also fix the limits: a character without facts keeps its code point, an empty text
  // gives no line, the second "a" of "a鬱a" adds none, and of five characters only the first four
  // are described.
  const Case cases[] = {
      {L"鬱", {L"鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用 gloom, depression, melancholy"}},
      {L"あ", {L"あ U+3042"}},
      {L"", {}},
      {L"a鬱a", {L"a U+0061", L"鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用 gloom, depression, melancholy"}},
      {L"一二三四五", {L"一 U+4E00 1画 イチ・イツ ひと-・ひと.つ 小1 one, one radical (no.1)",
                     L"二 U+4E8C 2画 ニ・ジ ふた・ふた.つ・ふたたび 小1 two, two radical (no. 7)",
                     L"三 U+4E09 3画 サン・ゾウ み・み.つ・みっ.つ 小1 three",
                     L"四 U+56DB 5画 シ よ・よ.つ・よっ.つ・よん 小1 four"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form.edt.SetText(c.text);  // as typing does, through EN_CHANGE
    EXPECT_EQ(form.kanji.strip.Lines(), c.lines);
    std::wstring joined;
    // The line break goes in front of each line but the first, so two lines give "A\r\nB" with
    // nothing after the last.
    for (const auto& line : c.lines) joined += (joined.empty() ? L"" : L"\r\n") + line;
    EXPECT_EQ(form.kanji.strip.Text(), joined) << "a screen reader reads what is shown";
  }
  // Typing goes through the same notice.
  form.edt.SetText(L"");
  // WM_CHAR goes through the edit control's own handling of a key. The box was emptied first, so
  // exactly one line must result.
  SendMessageW(form.edt.Handle(), WM_CHAR, L'鬱', 0);
  ASSERT_EQ(form.kanji.strip.Lines().size(), 1u);
  // Eight units cover the character, the space and the six of "U+9B31"; the facts after them are
  // left to the table above.
  EXPECT_EQ(form.kanji.strip.Lines()[0].substr(0, 8), L"鬱 U+9B31");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KanjiHelpTest, TheStripTakesItsShareAtEverySizeAndTheRestIsTheBigTexts) {
  auto& form = Start();
  UseBuiltData(form);
  form.mnuShowClick();
  form.mnuInfoClick();
  form.edt.SetText(L"鬱");
  const int frame = form.Height() - form.ClientHeight();
  // The minimum is given in points and compared in pixels, so it is converted at the form's own
  // DPI.
  const int minimumCharacter = core::CharacterHeightForPoints(display::kStripMinimumPoints, form.Dpi());
  for (int clientHeight : {60, 116, 300, 700}) {
    SCOPED_TRACE(clientHeight);
    form.SetBounds(0, 0, 900, clientHeight + frame);
    // The limits below are worked out from this height, so the test stops here if the window did
    // not take the size asked for.
    ASSERT_EQ(form.ClientHeight(), clientHeight);
    const int strip = form.kanji.strip.Height();
    const int box = BoxHeight(form);
    EXPECT_EQ(box + strip, clientHeight);
    EXPECT_EQ(form.kanji.strip.Top(), box);
    EXPECT_EQ(form.kanji.strip.Width(), form.ClientWidth());
    // At a client height of 300 the strip must take between 50 and 150 pixels; at 60, between 10
    // and 30.
    EXPECT_GE(strip, clientHeight / 6);
    EXPECT_LE(strip, clientHeight / 2);
    // The big text follows the height left to it.
    EXPECT_EQ(form.edt.Font().LogFont(form.Dpi()).lfHeight,
              -core::CharacterHeightForPoints(core::FontPointsForClientHeight(box, form.Dpi()), form.Dpi()));
    EXPECT_GE(-form.kanji.strip.Font().LogFont(form.Dpi()).lfHeight, minimumCharacter) << "never under 12 points";
  }
  // The face chosen in the settings is the strip's too.
  testing_files::WriteBytes(L"set.ini", "[Font]\r\nName=IPAexMincho\r\n[Size]\r\nX=900\r\nY=300\r\n");
  form.RefreshFromSettings();
  EXPECT_EQ(form.kanji.strip.Font().Name(), L"IPAexMincho");
  // The drawn faces are compared with each other, not with the name, so a substituted font passes
  // as long as both windows got the same one.
  EXPECT_EQ(FaceDrawnBy(form.kanji.strip.Handle()), FaceDrawnBy(form.edt.Handle()));
  EXPECT_EQ(BoxHeight(form) + form.kanji.strip.Height(), form.ClientHeight());
  // Off again: the strip takes no space.
  form.mnuInfoClick();
  EXPECT_FALSE(form.kanji.strip.Visible());
  EXPECT_EQ(BoxHeight(form), form.ClientHeight());
  EXPECT_TRUE(form.kanji.strip.Lines().empty());
}

TEST_F(KanjiHelpTest, FourLinesInALowStripStandSideBySide) {
  auto& form = Start();
  UseBuiltData(form);
  form.mnuShowClick();
  form.mnuInfoClick();
  const int frame = form.Height() - form.ClientHeight();
  form.SetBounds(0, 0, 1000, 120 + frame);
  form.edt.SetText(L"薔薇鬱国");
  // With little height the four lines share one row of four columns. At 700 pixels, with the width
  // unchanged, they stand in four rows of one column.
  EXPECT_EQ(form.kanji.strip.Grid(), (core::KanjiStripGrid{1, 4}));
  form.SetBounds(0, 0, 1000, 700 + frame);
  EXPECT_EQ(form.kanji.strip.Grid(), (core::KanjiStripGrid{4, 1}));
}

TEST_F(KanjiHelpTest, AMissingOrDamagedDataFileSaysSoInOneLineAndTheCodePointsStay) {
  ScratchFolder folder(L"kanji-data");
  std::string whole;
  {
    // The real data file is read whole, so that each damaged variant starts from valid content and
    // differs only in its own damage.
    forms::UniqueFile file(CreateFileW(BuiltKanjiData().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    whole.resize(GetFileSize(file.Get(), nullptr));
    DWORD read = 0;
    ReadFile(file.Get(), whole.data(), static_cast<DWORD>(whole.size()), &read, nullptr);
  }
  // Flipped bits in the middle of the index: the code points fall out of order.
  std::string corrupted = whole;
  ASSERT_GT(whole.size(), core::kanjidat::kHeaderSize);
  // Bytes 16 and 17 hold a 16-bit distance from the end of the header to the index, low byte
  // first: 0x34 and 0x12 would give 0x1234, or 4660. The casts keep bytes of 0x80 and above from
  // turning negative.
  const std::size_t index = core::kanjidat::kHeaderSize + static_cast<unsigned char>(whole[16]) +
                            (static_cast<unsigned char>(whole[17]) << 8);
  // Entries are 8 bytes long, so this changes the second byte of entry 6000, 48001 bytes into the
  // index. XOR with a value other than zero changes the byte whatever it held.
  corrupted[index + 8 * 6000 + 1] ^= 0x5A;
  corrupted[40] ^= 0x7F;
  struct Case {
    const char* label;
    std::wstring path;
    const wchar_t* notice;
  };
  // The first path names a file that is never written. The last one is the valid file with 1 MiB
  // of zeros behind it, so its beginning gives no sign of damage.
  const Case cases[] = {
      {"absent", folder.Path() + L"kanjidic.dat", L"文字の情報ファイルがありません"},
      {"empty", folder.Write(L"empty.dat", ""), L"文字の情報ファイルが壊れています"},
      {"cut", folder.Write(L"cut.dat", std::string_view(whole).substr(0, whole.size() * 2 / 3)),
       L"文字の情報ファイルが壊れています"},
      {"corrupted", folder.Write(L"corrupted.dat", corrupted), L"文字の情報ファイルが壊れています"},
      {"too large to be ours", folder.Write(L"large.dat", whole + std::string(1u << 20, '\0')),
       L"文字の情報ファイルが壊れています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    display::KanjiData data(c.path);
    // Two characters still give a single notice, placed after their code points.
    EXPECT_EQ(display::KanjiStripLines(L"鬱あ", data),
              (std::vector<std::wstring>{L"鬱 U+9B31", L"あ U+3042", c.notice}));
    // Spaces and line breaks alone describe nothing, so not even the notice appears.
    EXPECT_TRUE(display::KanjiStripLines(L" \r\n", data).empty());
  }
  // In the display, the program goes on.
  auto& form = Start();
  // The missing file is tried once more through the form, where the strip's text must carry the
  // notice and no error may be reported.
  form.kanji.Data() = display::KanjiData(cases[0].path);
  form.mnuShowClick();
  form.mnuInfoClick();
  form.edt.SetText(L"鬱");
  EXPECT_EQ(form.kanji.strip.Text(), L"鬱 U+9B31\r\n文字の情報ファイルがありません");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(KanjiHelpTest, TheFactsStayWithinTheirMemoryBudget) {
  // Warm up what any text costs (fonts, the heap), with no data file.
  auto& form = Start();
  // With no file to read, the fonts, the strip and its painting are paid for before the first
  // measurement, and only the table is left to count.
  form.kanji.Data() = display::KanjiData(testing_files::BesideProgram(L"no-such-kanjidic.dat"));
  form.mnuShowClick();
  form.mnuInfoClick();
  form.edt.SetText(L"薔薇鬱国");
  application_->ProcessMessages();
  const std::size_t before = PrivateBytes();
  UseBuiltData(form);
  // The same four characters in another order: the text changes, so the strip asks for the facts,
  // but no new character has to be drawn that could add to the figure.
  form.edt.SetText(L"鬱薔薇国");
  application_->ProcessMessages();
  // Without this check a table that failed to load would cost next to nothing and pass the limit.
  ASSERT_EQ(form.kanji.Data().Table().State(), core::KanjiDataState::kOk);
  const std::size_t after = PrivateBytes();
  std::printf("[ figures  ] private bytes with the facts table in use: %zu -> %zu (+%zu KiB)\n", before, after,
              (after - before) >> 10);
  // 2u << 20 is 2 MiB, 2097152 bytes, allowed on top of the warmed-up figure.
  EXPECT_LE(after, before + (2u << 20));
}

}  // namespace
