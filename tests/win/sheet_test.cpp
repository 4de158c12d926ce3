// Practice sheets from the display window: the tray item (greyed with
// nothing to print) and Ctrl+P, the sheet window's pages and keys, what it
// prints of a text and of a study set, what its preview draws, the print
// dialog cancelled, a printer that cannot be opened, no printer at all, and
// [Sheet] in set.ini written only once the window was used.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sheet_layout.h"
#include "core/study_set.h"
#include "display/main_form.h"
#include "display_fixture.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "modal_dialog_driver.h"
#include "resources/resource_ids.h"
#include "sheet/sheet_form.h"
#include "sheet/sheet_print.h"
#include "test_files.h"
#include "window_pixels.h"

namespace {

// A4 at 300 dpi with the printable part the PDF printer reports.
constexpr core::DevicePage kA4Printer{2479, 3508, 50, 50, 2379, 3408, 300, 300};

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return text;
}

std::wstring Caption(std::size_t page, std::size_t pages) {
  return forms::LoadText(IDS_SHEET_CAPTION) + L" " + std::to_wstring(page) + L"/" + std::to_wstring(pages);
}

class SheetTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    forms::SetTextLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  }
  display::TfrmMain& StartWithData(const char* ini = nullptr) {
    auto& form = Start(ini);
    form.kanji.Data() = display::KanjiData(testing_files::BesideProgram(L"..\\kanjidic.dat"));
    form.kanji.Strokes() = display::StrokeData(testing_files::BesideProgram(L"..\\strokes.dat"));
    if (form.kanji.Strokes().Table().State() != core::KanjiDataState::kOk) ADD_FAILURE() << "no strokes.dat built";
    return form;
  }
  // The display showing `text`, and the sheet window opened with Ctrl+P
  // on a paper the case chooses (no printer is asked).
  sheet::TfrmSheet& OpenSheet(display::TfrmMain& form, const std::wstring& text,
                              std::optional<core::DevicePage> paper = kA4Printer) {
    form.ShowAndReload();
    form.edt.SetText(text);
    PressCtrlP(form);
    // The window is made at the first use: the paper is the case's from
    // the next opening on, so the first is opened again.
    EXPECT_NE(form.frmSheet, nullptr) << "Ctrl+P opened no sheet window";
    form.frmSheet->FindDefaultPage = [paper] { return paper; };
    PressCtrlP(form);
    return *form.frmSheet;
  }
  static void PressCtrlP(display::TfrmMain& form) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE pressed[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(pressed));
    pressed[VK_CONTROL] = 0x80;
    SetKeyboardState(pressed);
    SendMessageW(form.edt.Handle(), WM_KEYDOWN, 'P', 0);
    SetKeyboardState(keys);
  }
  static void Key(HWND window, WPARAM key) { SendMessageW(window, WM_KEYDOWN, key, 0); }
};

TEST_F(SheetTest, TheItemFollowsCharacterInfoAndIsGreyedWithNothingToPrint) {
  auto& form = StartWithData();
  EXPECT_EQ(form.mnuSheet->Caption(), L"練習シートを印刷(&R)...");
  const auto& root = form.pm.Items();
  bool found = false;
  for (std::size_t i = 0; i + 1 < root.Count(); ++i) {
    if (&root.Items(i) == form.mnuInfo) {
      EXPECT_EQ(&root.Items(i + 1), form.mnuSheet) << "directly after 文字の情報";
      found = true;
    }
  }
  EXPECT_TRUE(found);
  const struct {
    const char* label;
    std::wstring text;
    bool enabled;
  } cases[] = {
      {"empty box", L"", false},
      {"blanks only", L" \u3000 ", false},
      {"a word", L"薔薇", true},
  };
  form.ShowAndReload();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    form.edt.SetText(c.text);
    form.UpdateSheetItem();
    EXPECT_EQ(form.mnuSheet->Enabled(), c.enabled);
  }
  // Nothing to print: Ctrl+P makes no window.
  form.edt.SetText(L"");
  PressCtrlP(form);
  EXPECT_EQ(form.frmSheet, nullptr);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SheetTest, CtrlPOpensTheSheetAndThePageKeysTurnItsPagesWithinIt) {
  auto& form = StartWithData();
  // 25 distinct characters: three pages of eleven rows on A4.
  const std::wstring text = L"一二三四五六七八九十百千万円日月火水木金土山川田人";
  auto& sheetForm = OpenSheet(form, text);
  ASSERT_TRUE(sheetForm.Visible());
  ASSERT_NE(sheetForm.Layout(), nullptr);
  EXPECT_EQ(sheetForm.Layout()->RowsPerPage(), 11u);
  EXPECT_EQ(sheetForm.PageCount(), 3u);
  EXPECT_EQ(WindowText(sheetForm.Handle()), Caption(1, 3));
  EXPECT_EQ(GetFocus(), sheetForm.preview.Handle());
  // Each key, from the preview and from either button, in turn.
  const struct {
    WPARAM key;
    std::size_t page;
  } steps[] = {
      {VK_LEFT, 1},  {VK_RIGHT, 2}, {VK_NEXT, 3}, {VK_RIGHT, 3}, {VK_PRIOR, 2},
      {VK_HOME, 1},  {VK_END, 3},   {VK_LEFT, 2}, {VK_NEXT, 3},  {VK_HOME, 1},
  };
  const HWND targets[] = {sheetForm.preview.Handle(), sheetForm.btnPrint.Handle(), sheetForm.btnClose.Handle()};
  for (const HWND target : targets) {
    for (const auto& step : steps) {
      SCOPED_TRACE("key " + std::to_string(step.key) + " to window " + std::to_string(reinterpret_cast<std::uintptr_t>(target)));
      Key(target, step.key);
      EXPECT_EQ(sheetForm.Page() + 1, step.page);
      EXPECT_EQ(WindowText(sheetForm.Handle()), Caption(step.page, 3));
    }
  }
  // Esc closes the window (the cancel button), the program goes on.
  MSG escape{sheetForm.preview.Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(sheetForm.DialogKey(escape));
  EXPECT_FALSE(sheetForm.Visible());
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SheetTest, ATextPrintsEachCharacterOnceAndAStudySetPrintsWholeWithItsName) {
  auto& form = StartWithData();
  form.ShowAndReload();
  form.edt.SetText(L"人々 人口\r\n口");
  sheet::SheetRequest request = form.SheetRequestOfDisplay();
  EXPECT_EQ(request.characters, (std::vector<char32_t>{U'人', U'々', U'口'}));
  EXPECT_EQ(request.title, L"人々口");

  // 小学1年 from its first card: the whole set, in study order.
  form.study.Menu()->OnPopup();
  // 小学1年, after the record item and its separator.
  form.study.Menu()->Items(3).Click();
  ASSERT_TRUE(form.study.Active());
  request = form.SheetRequestOfDisplay();
  EXPECT_EQ(request.characters, core::StudyOrder(form.kanji.Data().Table(), core::StudySet::kGrade1));
  EXPECT_EQ(request.title, L"小学1年");
  auto& sheetForm = *[&] {
    PressCtrlP(form);
    form.frmSheet->FindDefaultPage = [] { return std::optional<core::DevicePage>(kA4Printer); };
    PressCtrlP(form);
    return form.frmSheet;
  }();
  EXPECT_EQ(sheetForm.PageCount(), 8u) << "80 characters, eleven rows a page";
  EXPECT_EQ(WindowText(sheetForm.Handle()), Caption(1, 8));
  EXPECT_TRUE(errors_.empty());
}

// The preview's pixels, as it paints itself into a bitmap of ours.
struct Picture : testing_pixels::WindowPixels {
  int Darkness(int x, int y) const {
    const std::uint32_t p = Raw(x, y);
    return 255 - static_cast<int>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
  }
  // The darkest pixel within a rectangle.
  int Darkest(const RECT& r) const {
    int darkest = 0;
    for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(height, static_cast<int>(r.bottom)); ++y) {
      for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(width, static_cast<int>(r.right)); ++x) {
        darkest = std::max(darkest, Darkness(x, y));
      }
    }
    return darkest;
  }
};

Picture Capture(HWND window) { return Picture{testing_pixels::Capture(window)}; }

TEST_F(SheetTest, ThePreviewDrawsTheModelInkInItsBoxAndTheTracesLighter) {
  auto& form = StartWithData();
  auto& sheetForm = OpenSheet(form, L"木");
  SetWindowPos(sheetForm.Handle(), nullptr, 0, 0, 700, 980, SWP_NOMOVE | SWP_NOZORDER);
  const Picture picture = Capture(sheetForm.preview.Handle());
  const RECT paper = sheetForm.preview.PaperRect();
  ASSERT_GT(paper.right - paper.left, 300) << "the preview's paper is too small to look at";
  const core::SheetLayout& layout = *sheetForm.Layout();
  core::SheetDeviceScale scale;
  scale.dotsX = scale.dotsY = (paper.right - paper.left) / 210.0;
  scale.originX = -paper.left / scale.dotsX;
  scale.originY = -paper.top / scale.dotsY;
  const std::vector<core::SheetCell> cells = layout.Cells(0, 4);  // 木: four strokes
  // Inside each box, away from its frame and its guides.
  const auto inner = [&](const core::SheetCell& cell) {
    const core::SheetRectPx r = core::ToDevice(cell.box, scale);
    const int inset = (r.right - r.left) / 8;
    return RECT{r.left + inset, r.top + inset, (r.left + r.right) / 2 - 2, (r.top + r.bottom) / 2 - 2};
  };
  int model = 0, trace = 0, empty = 0;
  for (const core::SheetCell& cell : cells) {
    const int darkest = picture.Darkest(inner(cell));
    if (cell.kind == core::SheetCellKind::kModel) model = darkest;
    if (cell.kind == core::SheetCellKind::kTrace && trace == 0) trace = darkest;
    if (cell.kind == core::SheetCellKind::kEmpty) empty = std::max(empty, darkest);
  }
  EXPECT_GT(model, 200) << "the model's strokes are black";
  EXPECT_GT(trace, 30) << "a trace copy has its strokes";
  EXPECT_LT(trace, 110) << "in light grey";
  EXPECT_LT(empty, 20) << "an empty box has no ink but its frame and guides";
  // The second row has no character: only the paper's white.
  const core::SheetRectPx secondRow = core::ToDevice(layout.Row(1), scale);
  EXPECT_LT(picture.Darkest({secondRow.left + 2, secondRow.top + 2, secondRow.right - 2, secondRow.bottom - 2}), 10);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SheetTest, ACancelledDialogPrintsNothingAndSaysNothing) {
  auto& form = StartWithData();
  auto& sheetForm = OpenSheet(form, L"薔薇");
  std::size_t asked = 0;
  sheetForm.ChoosePrinter = [&](HWND owner, std::size_t pages) {
    ++asked;
    EXPECT_EQ(owner, sheetForm.Handle());
    EXPECT_EQ(pages, 1u);
    return sheet::DialogOutcome{};  // cancelled
  };
  sheetForm.btnPrint.Click();
  EXPECT_EQ(asked, 1u);
  EXPECT_FALSE(sheetForm.Printing());
  EXPECT_TRUE(sheetForm.btnPrint.Enabled());
  EXPECT_EQ(WindowText(sheetForm.Handle()), Caption(1, 1));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SheetTest, TheSystemsDialogCancelledPrintsNothing) {
  auto& form = StartWithData();
  auto& sheetForm = OpenSheet(form, L"薔薇");
  if (!sheet::DefaultPrinterPage()) GTEST_SKIP() << "no printer: the print dialog does not open";
  std::wstring dialogCaption;
  testing_dialogs::ModalDialogDriver driver(nullptr, [&](HWND box) {
    dialogCaption = WindowText(box);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  sheetForm.btnPrint.Click();
  EXPECT_TRUE(driver.Finish()) << "the print dialog opened";
  EXPECT_FALSE(sheetForm.Printing());
  EXPECT_TRUE(sheetForm.btnPrint.Enabled());
  EXPECT_TRUE(errors_.empty()) << "a cancelled dialog says nothing";
}

TEST_F(SheetTest, APrinterThatCannotBeOpenedOrNoPrinterGivesOneBoxAndTheProgramGoesOn) {
  auto& form = StartWithData();
  auto& sheetForm = OpenSheet(form, L"薔薇");
  const struct {
    const char* label;
    sheet::DialogOutcome outcome;
    std::wstring start;
  } cases[] = {
      {"a printer that is not there", {sheet::DialogResult::kPrint, {L"ミハルカ: no such printer", {}, {}}, L""},
       L"印刷できませんでした。"},
      {"no printer at all", {sheet::DialogResult::kNoPrinter, {}, L""}, forms::LoadText(IDS_SHEET_NO_PRINTER)},
      {"the dialog failed", {sheet::DialogResult::kFailed, {}, L"the reason"}, L"印刷できませんでした。\rthe reason"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    errors_.clear();
    sheetForm.ChoosePrinter = [&](HWND, std::size_t) { return c.outcome; };
    SendMessageW(sheetForm.Handle(), WM_COMMAND, MAKEWPARAM(sheetForm.btnPrint.Id(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(sheetForm.btnPrint.Handle()));
    ASSERT_EQ(errors_.size(), 1u) << "one box";
    EXPECT_EQ(errors_[0].rfind(c.start, 0), 0u) << errors_[0];
    EXPECT_FALSE(sheetForm.Printing());
    EXPECT_TRUE(sheetForm.btnPrint.Enabled());
    EXPECT_TRUE(sheetForm.Visible());
    EXPECT_EQ(WindowText(sheetForm.Handle()), Caption(1, 1));
  }
  // The program goes on: the next page key still turns nothing over, the
  // display still answers.
  form.edt.SetText(L"山");
  EXPECT_EQ(form.edt.Text(), L"山");
}

TEST_F(SheetTest, ItsPlaceIsWrittenOnlyOnceUsedAndComesBack) {
  {
    auto& form = StartWithData();
    form.ShowAndReload();
    form.mnuShowClick();
    EXPECT_EQ(testing_files::ReadBytes(L"set.ini").find("[Sheet]"), std::string::npos) << "never opened";
    auto& sheetForm = OpenSheet(form, L"木");
    SetWindowPos(sheetForm.Handle(), nullptr, 40, 30, 500, 640, SWP_NOZORDER);
    sheetForm.btnClose.Click();
    EXPECT_FALSE(sheetForm.Visible());
    EXPECT_NE(testing_files::ReadBytes(L"set.ini").find("[Sheet]\r\nX=40\r\nY=30\r\nW=500\r\nH=640\r\n"),
              std::string::npos)
        << testing_files::ReadBytes(L"set.ini");
    application_.reset();
  }
  auto& form = StartWithData(nullptr);
  auto& sheetForm = OpenSheet(form, L"木");
  RECT placed{};
  GetWindowRect(sheetForm.Handle(), &placed);
  EXPECT_EQ(placed.left, 40);
  EXPECT_EQ(placed.top, 30);
  EXPECT_EQ(placed.right - placed.left, 500);
  EXPECT_EQ(placed.bottom - placed.top, 640);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
