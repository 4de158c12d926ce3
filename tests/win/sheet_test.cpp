// Practice sheets from the display window: the tray item (greyed with
// nothing to print) and Ctrl+P, the sheet window's pages and keys, what it
// prints of a text and of a study set, what its preview draws, the print
// dialog cancelled, a printer that cannot be opened, no printer at all, and
// [Sheet] in set.ini written only once the window was used.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/sheet_layout.h"
#include "core/study_set.h"
#include "display/main_form.h"
#include "display_fixture.h"
#include "fixtures/heavy_strokes.h"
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

  // 小学1年 from its first card: the whole set, in study order (after the
  // review's and the record's items, the line and the saved words).
  form.study.Menu()->OnPopup();
  form.study.Menu()->Items(4).Click();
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
    EXPECT_EQ(pages, 2u) << "the pages of a paper holding a row a page: one a character";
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

// Printing for real: the default printer of the test run is the CUPS PDF
// printer (scripts/print-service.sh), whose PDFs land in ~/PDF, named after
// the document; each case names its documents for itself.

// Runs the program's messages (the print's timer among them) one at a
// time until `done`, for at most `limit`: a page is printed on each tick,
// and the messages waiting at once would print them all.
bool PumpUntil(forms::TApplication& application, const std::function<bool()>& done,
               std::chrono::seconds limit = std::chrono::seconds(60)) {
  (void)application;
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return true;
}

// A message sent as the system sends it: from elsewhere, taken by the
// program between its other messages. Nothing when it was not answered.
std::optional<LRESULT> SendAsTheSystem(forms::TApplication& application, HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
  std::atomic<bool> answered{false};
  DWORD_PTR result = 0;
  std::thread sender([&] {
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 60000, &result)) answered = true;
  });
  PumpUntil(application, [&] { return answered.load(); });
  sender.join();
  if (!answered) return std::nullopt;
  return static_cast<LRESULT>(result);
}

// The folder the PDF printer writes into, as the program sees it.
std::wstring PdfFolder() {
  wchar_t home[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"HOME", home, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"Z:\\root\\PDF\\";
  std::wstring folder = L"Z:" + std::wstring(home) + L"\\PDF\\";
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  return folder;
}

// The PDFs whose names hold `name`.
std::vector<std::wstring> PdfsNamed(const std::wstring& name) {
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW data{};
  const std::wstring folder = PdfFolder();
  forms::UniqueFind find(FindFirstFileW((folder + L"*" + name + L"*.pdf").c_str(), &data));
  if (!find) return found;
  do {
    found.push_back(folder + data.cFileName);
  } while (FindNextFileW(find.Get(), &data));
  return found;
}

// What a finished PDF holds: its pages' sizes in points.
struct PdfPages {
  std::vector<std::pair<int, int>> sizes;
};

std::optional<PdfPages> ReadFinishedPdf(const std::wstring& path) {
  const std::string bytes = testing_files::FileBytes(path).value_or("");
  // Written whole once the trailer's end mark is there.
  if (bytes.rfind("%%EOF") == std::string::npos || bytes.size() - bytes.rfind("%%EOF") > 8) return std::nullopt;
  PdfPages pages;
  for (std::size_t at = bytes.find("/MediaBox"); at != std::string::npos; at = bytes.find("/MediaBox", at + 1)) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(bytes.c_str() + at, "/MediaBox [%lf %lf %lf %lf]", &x0, &y0, &x1, &y1) == 4 ||
        std::sscanf(bytes.c_str() + at, "/MediaBox[%lf %lf %lf %lf]", &x0, &y0, &x1, &y1) == 4) {
      pages.sizes.emplace_back(static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0)));
    }
  }
  return pages;
}

// The PDF of the document `name`, once the printer has finished it.
std::optional<PdfPages> WaitForPdf(const std::wstring& name) {
  std::optional<PdfPages> pages;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < until) {
    for (const std::wstring& path : PdfsNamed(name)) {
      if ((pages = ReadFinishedPdf(path))) return pages;
    }
    Sleep(200);
  }
  return std::nullopt;
}

void RemovePdfs(const std::wstring& name) {
  for (const std::wstring& path : PdfsNamed(name)) DeleteFileW(path.c_str());
}

// A document name of this run's own.
std::wstring DocumentName(const char* label) {
  std::wstring name = L"miharuka-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(GetTickCount64()) + L"-";
  for (const char* c = label; *c; ++c) name += static_cast<wchar_t>(*c);
  return name;
}

// The printer's DEVMODEW with another paper; empty when it has none to give.
std::vector<std::uint8_t> DevModeWithPaper(const std::wstring& printer, short paper) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &handle, nullptr)) return {};
  std::vector<std::uint8_t> mode;
  const LONG size = DocumentPropertiesW(nullptr, handle, const_cast<wchar_t*>(printer.c_str()), nullptr, nullptr, 0);
  if (size >= static_cast<LONG>(sizeof(DEVMODEW))) {
    mode.resize(static_cast<std::size_t>(size));
    auto* dm = reinterpret_cast<DEVMODEW*>(mode.data());
    if (DocumentPropertiesW(nullptr, handle, const_cast<wchar_t*>(printer.c_str()), dm, nullptr, DM_OUT_BUFFER) ==
        IDOK) {
      dm->dmFields |= DM_PAPERSIZE;
      dm->dmPaperSize = paper;
    } else {
      mode.clear();
    }
  }
  ClosePrinter(handle);
  return mode;
}

// The characters of the first `count` cards of 常用漢字, as one text.
std::wstring JouyouText(display::TfrmMain& form, std::size_t count) {
  std::u16string text;
  for (char32_t c : core::StudyOrder(form.kanji.Data().Table(), core::StudySet::kJouyou)) {
    if (c > 0xFFFF) continue;
    if (count-- == 0) break;
    text += static_cast<char16_t>(c);
  }
  return forms::FromU16(text);
}

// A document of one page sent after a case's: the queue prints in order, so
// once its PDF is there, a document sent before it would be there too.
void PrintMarker(const std::wstring& printer, const std::wstring& name) {
  sheet::SheetContent content;
  content.characters.push_back({});
  content.characters.back().codePoint = U'山';
  content.textFace = L"MS Gothic";
  sheet::SheetPrintJob job(sheet::PrinterChoice{printer, {}, {}}, content, sheet::SheetWords{}, name);
  while (job.Step()) {
  }
}

// The pages of a PDF of `count` pages of A4 or A3, in points.
using PageSizes = std::vector<std::pair<int, int>>;
PageSizes A4Pages(std::size_t count) { return PageSizes(count, {595, 842}); }
PageSizes A3Pages(std::size_t count) { return PageSizes(count, {842, 1191}); }

TEST_F(SheetTest, APageRangeIsTakenFromTheLayoutOfThePaperPrintedOn) {
  const std::optional<std::wstring> printer = sheet::DefaultPrinterName();
  if (!printer) GTEST_SKIP() << "no printer (the test run's CUPS PDF printer is not there)";
  const std::vector<std::uint8_t> a3 = DevModeWithPaper(*printer, DMPAPER_A3);
  {
    forms::UniqueDc dc(CreateDCW(L"WINSPOOL", printer->c_str(), nullptr,
                                 a3.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(a3.data())));
    const std::optional<core::SheetPaper> paper = dc ? core::PaperOfDevice(sheet::PageOfDc(dc.Get())) : std::nullopt;
    if (!paper || std::abs(paper->width - 297) > 2 || std::abs(paper->height - 420) > 2) {
      GTEST_SKIP() << "the printer gives no A3 paper";
    }
  }
  auto& form = StartWithData();
  // 80 characters: eight A4 pages in the preview, five on A3.
  auto& sheetForm = OpenSheet(form, JouyouText(form, 80));
  ASSERT_EQ(sheetForm.PageCount(), 8u);
  std::size_t mostPages = 0;
  const struct {
    const char* label;
    const char* document;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    bool box;  // no page asked for is on A3
    std::size_t pages;
  } cases[] = {
      {"pages 6-8 of the preview's eight", "none", {{6, 8}}, true, 0},
      {"pages 4-8: A3's fourth and fifth", "two", {{4, 8}}, false, 2},
  };
  std::vector<std::wstring> names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    errors_.clear();
    names.push_back(DocumentName(c.document));
    sheetForm.documentName = names.back();
    sheetForm.ChoosePrinter = [&](HWND, std::size_t most) {
      mostPages = most;
      return sheet::DialogOutcome{sheet::DialogResult::kPrint, {*printer, a3, c.ranges}, L""};
    };
    // As the button's click reaches the window, through its error boundary.
    SendMessageW(sheetForm.Handle(), WM_COMMAND, MAKEWPARAM(sheetForm.btnPrint.Id(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(sheetForm.btnPrint.Handle()));
    EXPECT_EQ(mostPages, 80u) << "the dialog's pages run to one a character";
    if (c.box) {
      ASSERT_EQ(errors_.size(), 1u) << "a range of no page says so";
      EXPECT_EQ(errors_[0], forms::ErrorBoxText(forms::FormatMessageWithPath(forms::LoadText(IDS_SHEET_NO_PAGES), L"5")));
      EXPECT_FALSE(sheetForm.Printing());
      continue;
    }
    EXPECT_TRUE(PumpUntil(*application_, [&] { return !sheetForm.Printing(); })) << "the print ended";
    EXPECT_TRUE(errors_.empty());
    const std::optional<PdfPages> pdf = WaitForPdf(names.back());
    ASSERT_TRUE(pdf.has_value()) << "no PDF of the document in " << forms::ToAnsi(PdfFolder(), CP_UTF8);
    EXPECT_EQ(pdf->sizes, A3Pages(c.pages));
  }
  // The range of no page sent nothing: no PDF of it, though the queue has
  // printed the document sent after it.
  EXPECT_TRUE(PdfsNamed(names[0]).empty());
  for (const std::wstring& name : names) RemovePdfs(name);
}

// Ending the program (the tray menu's Exit) or the session while a sheet is
// being printed: the user is asked whether to finish the print first, to
// stop it, or (the program's Exit) not to end; an ending Windows does not
// wait for ends the document with the pages sent, whole.
TEST_F(SheetTest, EndingWhileASheetIsPrintedAsksAndKeepsOrStopsThePrintAsAnswered) {
  const std::optional<std::wstring> printer = sheet::DefaultPrinterName();
  if (!printer) GTEST_SKIP() << "no printer (the test run's CUPS PDF printer is not there)";
  enum class How { kExit, kLogoff, kCriticalLogoff };
  enum class Pdf { kNotLookedAt, kStopped, kAllPages, kPagesSent };
  const struct {
    const char* label;
    How how;
    int answer;           // 0: no question is asked
    bool endsAtOnce;      // the program ends as the answer is given
    std::optional<BOOL> sessionMayEnd;  // WM_QUERYENDSESSION's answer
    Pdf pdf;
  } cases[] = {
      {"exit, do not end", How::kExit, IDCANCEL, false, {}, Pdf::kNotLookedAt},
      {"exit, stop the print", How::kExit, IDNO, true, {}, Pdf::kStopped},
      {"exit, finish the print first", How::kExit, IDYES, false, {}, Pdf::kAllPages},
      {"logoff, stop the print", How::kLogoff, IDNO, false, TRUE, Pdf::kStopped},
      {"logoff, finish the print, then the session ends anyway", How::kLogoff, IDYES, false, FALSE, Pdf::kPagesSent},
      {"critical logoff: no question", How::kCriticalLogoff, 0, false, TRUE, Pdf::kPagesSent},
  };
  // 130 characters: twelve A4 pages.
  constexpr std::size_t kPages = 12;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::wstring name = DocumentName(("ending" + std::to_string(&c - cases)).c_str());
    application_.reset();
    errors_.clear();
    auto& form = StartWithData();
    auto& sheetForm = OpenSheet(form, JouyouText(form, 130));
    sheetForm.documentName = name;
    sheetForm.ChoosePrinter = [&](HWND, std::size_t) {
      return sheet::DialogOutcome{sheet::DialogResult::kPrint, {*printer, {}, {}}, L""};
    };
    SendMessageW(sheetForm.Handle(), WM_COMMAND, MAKEWPARAM(sheetForm.btnPrint.Id(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(sheetForm.btnPrint.Handle()));
    PumpUntil(*application_, [&] { return sheetForm.PagesSent() >= 2 || !sheetForm.Printing(); });
    ASSERT_TRUE(sheetForm.Printing() && sheetForm.PagesSent() >= 2)
        << "two pages sent; " << (errors_.empty() ? "" : forms::ToAnsi(errors_[0], CP_UTF8));

    std::wstring question;
    testing_dialogs::ModalDialogDriver driver(
        nullptr,
        [&](HWND box) {
          wchar_t text[1024] = {};
          GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
          question = text;
          PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
        },
        std::chrono::milliseconds(c.answer ? 20000 : 2000));
    std::optional<LRESULT> mayEnd;
    if (c.how == How::kExit) {
      form.mnuExit->Click();
    } else {
      const LPARAM flags = ENDSESSION_LOGOFF | (c.how == How::kCriticalLogoff ? ENDSESSION_CRITICAL : 0);
      mayEnd = SendAsTheSystem(*application_, form.Handle(), WM_QUERYENDSESSION, 0, flags);
      ASSERT_TRUE(mayEnd.has_value()) << "WM_QUERYENDSESSION answered";
    }
    if (c.answer) {
      EXPECT_TRUE(driver.Finish()) << "the question was asked";
      EXPECT_NE(question.find(forms::LoadText(IDS_SHEET_END_WHILE_PRINTING).substr(0, 12)), std::wstring::npos)
          << forms::ToAnsi(question, CP_UTF8);
    } else {
      EXPECT_FALSE(driver.Finish()) << "a critical ending asks nothing";
    }
    if (c.sessionMayEnd) {
      EXPECT_EQ(*mayEnd, *c.sessionMayEnd);
    }
    EXPECT_EQ(application_->Terminated(), c.endsAtOnce);
    EXPECT_EQ(sheetForm.Printing(), c.answer != IDNO) << "the print is stopped only when the user says so";

    std::size_t sent = 0;
    if (c.how == How::kExit && c.answer == IDYES) {
      // The print goes on to its end, and the program ends after it.
      EXPECT_TRUE(PumpUntil(*application_, [&] { return application_->Terminated(); })) << "the program ended";
      EXPECT_FALSE(sheetForm.Printing());
    } else if (c.how != How::kExit) {
      // The session ends (the user let it, or Windows would not wait): the
      // document is ended with the pages sent so far.
      sent = sheetForm.PagesSent();
      SendMessageW(form.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
      EXPECT_TRUE(application_->Terminated());
      EXPECT_FALSE(sheetForm.Printing());
      if (c.pdf == Pdf::kPagesSent) {
        EXPECT_GE(sent, 2u);
        EXPECT_LT(sent, kPages) << "the session ended before the print did";
      }
    } else if (c.answer == IDCANCEL) {
      sheetForm.StopPrinting();
    }
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : forms::ToAnsi(errors_[0], CP_UTF8));

    if (c.pdf == Pdf::kStopped) {
      // Windows' spooler throws an aborted document away; Wine's prints
      // the pages sent before AbortDoc. Either way no page after the stop.
      const std::wstring marker = name + L"-after";
      PrintMarker(*printer, marker);
      EXPECT_TRUE(WaitForPdf(marker).has_value()) << "the document sent after it printed";
      for (const std::wstring& path : PdfsNamed(name)) {
        const std::optional<PdfPages> pdf = ReadFinishedPdf(path);
        EXPECT_LT(pdf ? pdf->sizes.size() : 0, kPages) << "the stopped print went on";
      }
      RemovePdfs(marker);
    } else if (c.pdf != Pdf::kNotLookedAt) {
      const std::optional<PdfPages> pdf = WaitForPdf(name);
      ASSERT_TRUE(pdf.has_value()) << "no PDF of the document in " << forms::ToAnsi(PdfFolder(), CP_UTF8);
      const std::size_t pages = c.pdf == Pdf::kAllPages ? kPages : sent;
      EXPECT_EQ(pdf->sizes, A4Pages(pages)) << "every page sent, whole";
    }
    RemovePdfs(name);
  }
}

// [Sheet] as a hand or a damaged file leaves it: a size no screen has, a
// right or bottom edge past the largest int, a place off every screen. The
// window opens where all of it is on a screen, its buttons too.
TEST_F(SheetTest, AStoredPlaceNoScreenHoldsOpensWithTheButtonsOnTheScreen) {
  const struct {
    const char* label;
    const char* ini;
  } cases[] = {
      {"a width no screen has", "[Sheet]\r\nX=40\r\nY=30\r\nW=20000\r\nH=640\r\n"},
      {"a height no screen has", "[Sheet]\r\nX=40\r\nY=30\r\nW=500\r\nH=20000\r\n"},
      {"the right edge past the largest int", "[Sheet]\r\nX=2147483600\r\nY=30\r\nW=500\r\nH=640\r\n"},
      {"the bottom edge past the largest int", "[Sheet]\r\nX=40\r\nY=2147483600\r\nW=500\r\nH=640\r\n"},
      {"off every screen", "[Sheet]\r\nX=-30000\r\nY=30\r\nW=500\r\nH=640\r\n"},
      {"a position that is no number", "[Sheet]\r\nX=left\r\nY=30\r\nW=500\r\nH=640\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& form = StartWithData(c.ini);
    auto& sheetForm = OpenSheet(form, L"木");
    for (const forms::TButton* button : {static_cast<const forms::TButton*>(&sheetForm.btnPrint),
                                         static_cast<const forms::TButton*>(&sheetForm.btnClose)}) {
      RECT r{};
      GetWindowRect(button->Handle(), &r);
      const HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
      ASSERT_NE(monitor, nullptr) << "the button at " << r.left << "," << r.top << " is on no screen";
      MONITORINFO info{};
      info.cbSize = sizeof(info);
      GetMonitorInfoW(monitor, &info);
      RECT inside{};
      IntersectRect(&inside, &r, &info.rcWork);
      EXPECT_TRUE(EqualRect(&inside, &r)) << "the button at " << r.left << "," << r.top << " to " << r.right << ","
                                          << r.bottom << " is not wholly on the screen";
      EXPECT_GT(r.right - r.left, 0);
    }
    EXPECT_TRUE(errors_.empty());
    application_.reset();
  }
}

// A sheet closed maximised keeps the place it is restored to, not the
// screen-filling one: the next opening is a window, not a maximised size
// drawn unmaximised.
TEST_F(SheetTest, ASheetClosedMaximisedKeepsItsNormalPlace) {
  auto& form = StartWithData();
  auto& sheetForm = OpenSheet(form, L"木");
  SetWindowPos(sheetForm.Handle(), nullptr, 40, 30, 500, 640, SWP_NOZORDER);
  ShowWindow(sheetForm.Handle(), SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(sheetForm.Handle()));
  RECT maximised{};
  GetWindowRect(sheetForm.Handle(), &maximised);
  ASSERT_GT(maximised.right - maximised.left, 500) << "maximising made it no larger";
  sheetForm.btnClose.Click();
  EXPECT_FALSE(sheetForm.Visible());
  EXPECT_NE(testing_files::ReadBytes(L"set.ini").find("[Sheet]\r\nX=40\r\nY=30\r\nW=500\r\nH=640\r\n"),
            std::string::npos)
      << testing_files::ReadBytes(L"set.ini");
  EXPECT_TRUE(errors_.empty());
}

// A character of a strokes.dat the reader takes as sound whose strokes
// could flatten into more points than the bound is damaged data, as for
// the play: one box, no sheet, and the next sheet prints the characters
// whole in the face, without the strokes of the file.
TEST_F(SheetTest, ACharacterTooHeavyToDrawIsADamagedFile) {
  testing_files::WriteBytes(L"heavy-strokes.dat", fixtures::HeavyStrokesFile(U'一', 5));
  auto& form = Start();
  form.kanji.Strokes() = display::StrokeData(testing_files::BesideProgram(L"heavy-strokes.dat"));
  ASSERT_EQ(form.kanji.Strokes().Table().State(), core::KanjiDataState::kOk) << "the file reads as sound";
  form.ShowAndReload();
  form.edt.SetText(L"一");
  PressCtrlP(form);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].rfind(forms::LoadText(IDS_STROKE_DATA_DAMAGED), 0), 0u) << errors_[0].size();
  EXPECT_TRUE(form.frmSheet == nullptr || !form.frmSheet->Visible()) << "no sheet of the damaged strokes";
  EXPECT_FALSE(form.kanji.Strokes().Usable());
  errors_.clear();
  ASSERT_NE(form.frmSheet, nullptr);
  form.frmSheet->FindDefaultPage = [] { return std::optional<core::DevicePage>(kA4Printer); };
  PressCtrlP(form);
  EXPECT_TRUE(form.frmSheet->Visible());
  EXPECT_TRUE(errors_.empty());
  application_.reset();
  testing_files::Remove(L"heavy-strokes.dat");
}

}  // namespace
