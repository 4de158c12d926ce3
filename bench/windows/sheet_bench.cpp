// Practice sheets in-process. Prints medians over the rounds and their
// ratio to the floor:
//   text_us      the floor: the preview's page with the same ten characters
//                drawn as plain text (the display's face) in every box of
//                their rows, on a bitmap as large as the preview shows A4
//   page_us      the same page as the preview draws it: frames, guides,
//                the models with their numbers, the steps, the traces
//                (each row's character drawn once on the preview's image
//                and copied into its boxes)
//   page_each_box_us  the same with every box's strokes drawn in it, as a
//                printer gets them
// and, when there is a printer (CUPS's PDF printer in the tests), the
// whole of 小学1年 (80 characters, eight A4 pages) handed to the spooler
// as the Print button does, from the document's start to its end:
//   spool_ms     one document, every page drawn at the printer's resolution
//   sheet_bench.exe [rounds] [preview height in pixels]
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/sheet_layout.h"
#include "core/sheet_text.h"
#include "core/study_set.h"
#include "forms/code_page.h"
#include "forms/handles.h"
#include "kanji/kanji_facts.h"
#include "kanji/stroke_data_file.h"
#include "settings/program_dir.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_page.h"
#include "sheet/sheet_print.h"

namespace {

using bench::Median;
using bench::Now;

constexpr wchar_t kFace[] = L"ＭＳ Ｐゴシック";

// Each character of the page as text in each box of its row.
void DrawAsText(HDC dc, const core::SheetDeviceScale& scale, const core::SheetLayout& layout,
                const sheet::SheetContent& content, HFONT font) {
  forms::ScopedSelect selected(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t row = 0; row < content.characters.size() && row < layout.RowsPerPage(); ++row) {
    const sheet::SheetCharacter& c = content.characters[row];
    const std::wstring text = forms::FromU16(core::CharacterText(c.codePoint));
    for (const core::SheetCell& cell : layout.Cells(row, static_cast<int>(c.strokes.size()))) {
      const core::SheetRectPx r = core::ToDevice(cell.box, scale);
      RECT box{r.left, r.top, r.right, r.bottom};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  const int height = argc > 2 ? _wtoi(argv[2]) : 1000;

  display::StrokeData strokes(settings::ProgramDir() + L"..\\strokes.dat");
  display::KanjiData kanji(settings::ProgramDir() + L"..\\kanjidic.dat");
  const std::vector<char32_t> grade1 = core::StudyOrder(kanji.Table(), core::StudySet::kGrade1);
  if (strokes.Table().State() != core::KanjiDataState::kOk || grade1.size() != 80) {
    std::fprintf(stderr, "strokes.dat and kanjidic.dat must lie one folder up\n");
    return 1;
  }
  sheet::SheetRequest request;
  request.characters = grade1;
  request.title = L"小学1年";
  request.face = kFace;
  request.textFace = kFace;
  const sheet::SheetContent content = sheet::MakeSheetContent(request, strokes, kanji);
  const sheet::SheetWords words{L"名前", L"日付", L"書き順: KanjiVG (CC BY-SA 3.0)"};

  // A4 on the screen, as the preview shows it; its first ten rows.
  core::SheetLayout layout = *core::SheetLayout::ForPaper({210, 297, 0, 0, 0, 0}, false);
  core::SheetDeviceScale scale;
  scale.dotsX = scale.dotsY = height / 297.0;
  const int width = static_cast<int>(210 * scale.dotsX);
  sheet::SheetContent tenRows = content;
  tenRows.characters.resize(10);

  HDC screen = GetDC(nullptr);
  forms::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
  ReleaseDC(nullptr, screen);
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  forms::ScopedSelect selected(dc.Get(), bitmap.Get());
  RECT all{0, 0, width, height};
  LOGFONTW look{};
  look.lfHeight = -static_cast<int>(layout.Box() * scale.dotsY * 0.8);
  look.lfCharSet = DEFAULT_CHARSET;
  look.lfQuality = ANTIALIASED_QUALITY;
  wcscpy_s(look.lfFaceName, kFace);
  forms::UniqueFont font(CreateFontIndirectW(&look));

  const auto text = [&] {
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawAsText(dc.Get(), scale, layout, tenRows, font.Get());
    GdiFlush();
  };
  sheet::SheetStrokeImage image;
  const auto drawPage = [&](sheet::SheetStrokeImage* strokes) {
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    sheet::DrawSheetPage(dc.Get(), scale, layout, tenRows, words, 0, strokes);
    GdiFlush();
  };
  const auto page = [&] { drawPage(&image); };
  const auto printerWay = [&] { drawPage(nullptr); };
  for (int i = 0; i < 3; ++i) {
    text();
    page();
  }
  std::vector<double> texts, pages, printerWays;
  constexpr int kOps = 5;
  for (int round = 0; round < rounds; ++round) {
    double start = Now();
    for (int i = 0; i < kOps; ++i) text();
    texts.push_back((Now() - start) / kOps);
    start = Now();
    for (int i = 0; i < kOps; ++i) page();
    pages.push_back((Now() - start) / kOps);
    start = Now();
    for (int i = 0; i < kOps; ++i) printerWay();
    printerWays.push_back((Now() - start) / kOps);
  }
  const double floor = Median(texts);
  std::printf("page %dx%d, 10 rows\n", width, height);
  std::printf("text_us %.1f ratio 1.00\n", floor * 1e6);
  std::printf("page_us %.1f ratio %.2f\n", Median(pages) * 1e6, Median(pages) / floor);
  std::printf("page_each_box_us %.1f ratio %.2f\n", Median(printerWays) * 1e6, Median(printerWays) / floor);

  const std::optional<core::DevicePage> printer = sheet::DefaultPrinterPage();
  if (!printer) {
    std::printf("spool_ms - (no printer)\n");
    return 0;
  }
  // The default printer, as the dialog hands it over when OK is pressed at once.
  sheet::PrinterChoice choice;
  choice.device = *sheet::DefaultPrinterName();
  const double start = Now();
  sheet::SheetPrintJob job(choice, content, words, L"ミハルカ 練習シート (bench)");
  const double started = Now();
  std::size_t pagesPrinted = 0;
  std::vector<double> steps;
  for (double before = Now(); job.Step(); before = Now()) {
    ++pagesPrinted;
    steps.push_back(Now() - before);
  }
  std::printf("start_doc_ms %.0f page_step_ms %.0f (median)\n", (started - start) * 1e3, Median(steps) * 1e3);
  std::printf("spool_ms %.0f for %zu pages of %zu characters (%dx%d at %d dpi)\n", (Now() - start) * 1e3,
              pagesPrinted, content.characters.size(), printer->paperWidth, printer->paperHeight, printer->dpiX);
  return 0;
}
