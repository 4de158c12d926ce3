// The record window in-process with a log of 100,000 lines (four years of a
// heavy learner: 2,000 cards, about 68 answers a day). Medians over the
// rounds, in ms:
//   read_ms     reviews.csv read whole and its lines parsed
//   replay_ms   the cards replayed from the lines (the scheduler, the days)
//   replay_fixed_ms  the same with a fixed offset in place of the system's
//               zone: the part of the replay that is the scheduler's
//   record_ms   the record worked out from the cards and the lines
//   paint_ms    the picture drawn on a bitmap of the window's size
//   floor_ms    the floor of the paint: the same bitmap filled and the
//               picture's 90 numbers and labels drawn as plain text
//   open_ms     the whole: the item's ShowRecord (read, replay, record) and
//               the window's first paint, as the user waits for it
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

constexpr int kLines = 100'000;
constexpr int kCards = 2'000;
constexpr int kDays = 1'470;

std::string MakeLog(std::int64_t nowMs) {
  std::string log(core::review::kReviewLogHeader);
  log += "\r\n";
  const std::int64_t firstDay = nowMs / core::review::kDayMs - kDays;
  std::uint32_t random = 12345;
  for (int i = 0; i < kLines; ++i) {
    random = random * 1'103'515'245u + 12'345u;
    const int day = i * kDays / kLines;
    const int card = static_cast<int>((static_cast<std::uint32_t>(day) * 37u + (random >> 8) % 400u) % kCards);
    const std::uint32_t roll = (random >> 16) % 100;
    const Rating rating = roll < 10 ? Rating::kAgain : roll < 15 ? Rating::kHard : roll < 95 ? Rating::kGood : Rating::kEasy;
    std::string id = "r:";
    const char32_t c = 0x4E00 + static_cast<char32_t>(card);
    id += static_cast<char>(0xE0 | (c >> 12));
    id += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    id += static_cast<char>(0x80 | (c & 0x3F));
    const LogLine line{id, (firstDay + day) * core::review::kDayMs + 10 * 3'600'000 + (i % 68) * 20'000, rating,
                       CardState::kReview, 4'000};
    log += core::review::ReviewLogLine(line);
  }
  return log;
}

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
  WriteFileWhole(path, MakeLog(now));

  forms::TApplication application;
  application.Initialize();
  record::TfrmRecord* window = nullptr;
  application.CreateForm(window, nullptr);
  window->SetBounds(40, 40, 800, 560);
  const record::RecordTexts texts = record::LoadRecordTexts();
  record::RecordFonts fonts;
  const int width = window->view.Width() > 0 ? window->view.Width() : 780;
  const int height = window->view.Height() > 0 ? window->view.Height() : 520;

  std::vector<double> read, replay, fixed, make, paint, floor, open;
  std::size_t lines = 0;
  for (int round = 0; round < rounds; ++round) {
    double start = Now();
    const core::review::LogRead log = core::review::ReadReviewLog(display::ReviewLogFile(path).Read());
    read.push_back(Now() - start);
    lines = log.lines.size();
    core::review::ReviewDeck deck({}, core::review::ReviewDays(display::SystemOffset(), 4));
    start = Now();
    deck.Load(log.lines);
    replay.push_back(Now() - start);
    {
      core::review::ReviewDeck plain({},
                                     core::review::ReviewDays([](std::int64_t) { return std::int64_t{9 * 3'600'000}; }, 4));
      start = Now();
      plain.Load(log.lines);
      fixed.push_back(Now() - start);
    }
    start = Now();
    const core::review::ReviewRecord made = core::review::MakeReviewRecord(deck, log.lines, now, log.skipped);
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
      // As the item does when the log changed: read, replayed, worked out.
      const core::review::LogRead fresh = core::review::ReadReviewLog(display::ReviewLogFile(path).Read());
      core::review::ReviewDeck opened({}, core::review::ReviewDays(display::SystemOffset(), 4));
      opened.Load(fresh.lines);
      window->ShowRecord(opened, fresh.lines, fresh.skipped, now);
    }
    UpdateWindow(window->Handle());
    UpdateWindow(window->view.Handle());
    GdiFlush();
    open.push_back(Now() - start);
  }
  std::printf("lines %zu\nread_ms %.2f\nreplay_ms %.2f\nreplay_fixed_ms %.2f\nrecord_ms %.2f\npaint_ms %.2f\nfloor_ms %.2f\npaint_ratio %.2f\nopen_ms %.2f\n",
              lines, Median(read) * 1e3, Median(replay) * 1e3, Median(fixed) * 1e3, Median(make) * 1e3, Median(paint) * 1e3,
              Median(floor) * 1e3, Median(paint) / Median(floor), Median(open) * 1e3);
  application.DestroyForms();
  DeleteFileW(path.c_str());
  return 0;
}
