// The daily review in-process with the record benchmark's log of 100,000
// lines (bench/windows/heavy_review_log.h), on the display window with the
// facts strip. Medians over the rounds:
//   first_card_ms  the review's item chosen with the log not yet read (as
//                  after a start) to its first card painted; wanted: at
//                  most 150
//   memory_kb      private memory (the commit charge) with the review's
//                  first card shown, over the same before the item; wanted:
//                  at most 2,048
//   answer_ms      an answer (3, after Space showed the choices) to the
//                  next card painted, its front alone (the strip hidden)
//   reveal_ms      Space: the strip shown with the choices
//   next_card_ms   → to the next card of a study set (常用漢字), the same
//                  window, in the same rounds
//   answer_ratio   the median of the rounds' answer_ms / next_card_ms;
//                  wanted: at most 1.2
//
//   review_bench.exe [ROUNDS [OPS]]
//
// Run it from a folder of its own with kanjidic.dat beside it: it writes
// reviews.csv and set.ini beside itself.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "display_bench.h"
#include "display/main_form.h"
#include "display/review.h"
#include "display/review_log_file.h"
#include "forms/application.h"
#include "forms/handles.h"
#include "heavy_review_log.h"

namespace {

using bench::Median;
using bench::Now;

// The process's private memory (its commit charge), in KB. Wine gives no
// PrivateUsage but counts the committed pages in PagefileUsage, as Windows
// does.
long PrivateKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<long>(counters.PagefileUsage / 1024);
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
  const int ops = argc > 2 ? _wtoi(argv[2]) : 10;
  const std::wstring path = display::ReviewLogPath();
  const std::string log = bench::HeavyReviewLog(display::SystemNow());

  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);
  form.mnuInfoClick();  // the facts strip, as a learner has it
  form.SetBounds(40, 40, 900, 420);
  const HWND box = form.edt.Handle();
  const auto settle = [&] { UpdateWindow(form.Handle()); UpdateWindow(box); };
  const auto key = [&](WPARAM k) {
    SendMessageW(box, WM_KEYDOWN, k, 0);
    SendMessageW(box, WM_CHAR, k, 0);
    settle();
  };

  std::vector<double> first, answer, reveal, next, ratios;
  std::vector<long> memory;
  for (int round = 0; round < rounds; ++round) {
    // A new log each round, the review's deck made anew: as after a start.
    form.review.Stop();
    WriteFileWhole(path, log);
    form.review.Offset = display::SystemOffset();
    form.study.Choose(core::StudySet::kJouyou);
    settle();
    // The study set's next card.
    double start = Now();
    for (int i = 0; i < ops; ++i) {
      SendMessageW(box, WM_KEYDOWN, VK_RIGHT, 0);
      settle();
    }
    next.push_back((Now() - start) / ops);

    const long before = PrivateKb();
    start = Now();
    form.review.Start();
    settle();
    first.push_back(Now() - start);
    memory.push_back(PrivateKb() - before);

    double answering = 0, revealing = 0;
    for (int i = 0; i < ops; ++i) {
      start = Now();
      key(VK_SPACE);  // the choices
      revealing += Now() - start;
      start = Now();
      key('3');
      answering += Now() - start;
    }
    answer.push_back(answering / ops);
    reveal.push_back(revealing / ops);
    ratios.push_back(answer.back() / next.back());
  }
  std::vector<double> kb(memory.begin(), memory.end());
  std::printf("first_card_ms %.2f\nmemory_kb %.0f\nanswer_ms %.3f\nreveal_ms %.3f\nnext_card_ms %.3f\nanswer_ratio %.2f\n",
              Median(first) * 1e3, Median(kb), Median(answer) * 1e3, Median(reveal) * 1e3, Median(next) * 1e3,
              Median(ratios));
  form.review.Stop();
  form.study.Stop();
  application.DestroyForms();
  DeleteFileW(path.c_str());
  return 0;
}
