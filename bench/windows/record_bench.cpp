// The record window in-process with a log of 100,000 lines (four years of a
// heavy learner: 2,000 cards, about 68 answers a day). Medians over the
// rounds, in ms:
//   read_ms     reviews.csv read a piece at a time and its lines parsed
//   load_ms     read and replayed into the cards in the same pass, with
//               the system's zone (as the review and the record have it)
//   load_fixed_ms  the same with a fixed offset in place of the zone
//   record_ms   the record worked out from the cards and their answers
//   paint_ms    the picture drawn on a bitmap of the window's size
//   floor_ms    the floor of the paint: the same bitmap filled and the
//               picture's 90 numbers and labels drawn as plain text
//   open_ms     the whole: the log loaded as the item does the first time,
//               the record worked out, the window shown and painted, as the
//               user waits for it
// Wanted: open_ms at most 50.
//
//   record_bench.exe [ROUNDS]
//
// Run it from a folder of its own: it writes reviews.csv beside itself.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "heavy_review_log.h"
#include "core/review/review_deck.h"
#include "core/review/review_log.h"
#include "core/review/review_record.h"
#include "display/review.h"
#include "display/review_log_file.h"
#include "forms/application.h"
#include "forms/handles.h"
#include "record/record_drawing.h"
#include "record/record_form.h"

namespace {

using bench::Median;
using bench::Now;
using core::review::CardState;
using core::review::LogLine;
using core::review::Rating;

void WriteFileWhole(const std::wstring& path, const std::string& bytes) {
  forms::UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  const std::int64_t now = display::SystemNow();
  const std::wstring path = display::ReviewLogPath();
  WriteFileWhole(path, bench::HeavyReviewLog(now));

  forms::TApplication application;
  application.Initialize();
  record::TfrmRecord* window = nullptr;
  application.CreateForm(window, nullptr);
  window->SetBounds(40, 40, 800, 560);
  const record::RecordTexts texts = record::LoadRecordTexts();
  record::RecordFonts fonts;
  const int width = window->view.Width() > 0 ? window->view.Width() : 780;
  const int height = window->view.Height() > 0 ? window->view.Height() : 520;

  std::vector<double> read, load, fixed, make, paint, floor, open;
  std::size_t lines = 0;
  // The log into a deck, as the review and the record load it.
  const auto loaded = [&](core::review::LocalOffset offset) {
    core::review::ReviewDeck deck({}, core::review::ReviewDays(std::move(offset), 4));
    core::review::LogReader reader;
    display::ReviewLogFile(path).Read(reader, deck);
    deck.Finish();
    return std::pair(std::move(deck), reader.Skipped());
  };
  for (int round = 0; round < rounds; ++round) {
    double start = Now();
    {
      struct Counted final : core::review::LogSink {
        std::size_t lines = 0;
        void Take(const core::review::LogEntry&) override { ++lines; }
      } counted;
      core::review::LogReader reader;
      display::ReviewLogFile(path).Read(reader, counted);
      lines = counted.lines;
    }
    read.push_back(Now() - start);
    start = Now();
    auto [deck, skipped] = loaded(display::SystemOffset());
    load.push_back(Now() - start);
    start = Now();
    loaded([](std::int64_t) { return std::int64_t{9 * 3'600'000}; });
    fixed.push_back(Now() - start);
    start = Now();
    const core::review::ReviewRecord made = core::review::MakeReviewRecord(deck, now, skipped);
    make.push_back(Now() - start);

    HDC screen = GetDC(nullptr);
    forms::UniqueBitmap picture(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    forms::UniqueDc memory(CreateCompatibleDC(nullptr));
    forms::ScopedSelect selected(memory.Get(), picture.Get());
    RECT all{0, 0, width, height};
    start = Now();
    FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    fonts.Make(96);
    record::DrawRecord(memory.Get(), record::LayOutRecord(width, height, 96), made, texts, fonts);
    GdiFlush();
    paint.push_back(Now() - start);

    start = Now();
    FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
      forms::ScopedSelect font(memory.Get(), fonts.Small());
      for (int i = 0; i < 90; ++i) {
        const std::wstring text = std::to_wstring(i * 37);
        RECT r{(i % 15) * 50, (i / 15) * 60, (i % 15) * 50 + 48, (i / 15) * 60 + 20};
        DrawTextW(memory.Get(), text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
      }
    }
    GdiFlush();
    floor.push_back(Now() - start);

    window->Hide();
    start = Now();
    {
      // As the item does the first time: read and replayed, worked out.
      const auto [opened, openedSkipped] = loaded(display::SystemOffset());
      window->ShowRecord(opened, openedSkipped, now);
    }
    UpdateWindow(window->Handle());
    UpdateWindow(window->view.Handle());
    GdiFlush();
    open.push_back(Now() - start);
  }
  std::printf("lines %zu\nread_ms %.2f\nload_ms %.2f\nload_fixed_ms %.2f\nrecord_ms %.2f\npaint_ms %.2f\nfloor_ms %.2f\npaint_ratio %.2f\nopen_ms %.2f\n",
              lines, Median(read) * 1e3, Median(load) * 1e3, Median(fixed) * 1e3, Median(make) * 1e3, Median(paint) * 1e3,
              Median(floor) * 1e3, Median(paint) / Median(floor), Median(open) * 1e3);
  application.DestroyForms();
  DeleteFileW(path.c_str());
  return 0;
}
