// The daily review in-process with the record benchmark's log of 100,000
// lines (bench/windows/heavy_review_log.h), on the display window with the
// facts strip. Medians over the rounds:
//   first_card_ms  the review's item chosen with the log not yet read (as
//                  after a start) to its first card painted; wanted: at
//                  most 150
//   memory_kb      private memory (RssAnon) with the review's first card
//                  shown, over the same before the item; wanted: at most
//                  2,048
//   answer_ms      an answer (3, after Space showed the choices) to the
//                  next card painted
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

#include <cstdio>
#include <cstdlib>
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

// The process's resident anonymous memory, in KB, as Linux counts it under
// Wine (whose GetProcessMemoryInfo gives no private usage).
long PrivateKb() {
  forms::UniqueFile status(CreateFileW(L"Z:\\proc\\self\\status", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!status) return -1;
  std::string text(16384, '\0');
  DWORD got = 0;
  if (!ReadFile(status.Get(), text.data(), static_cast<DWORD>(text.size()), &got, nullptr)) return -1;
  text.resize(got);
  const std::size_t at = text.find("RssAnon:");
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + 8, nullptr, 10);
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

  std::vector<double> first, answer, next, ratios;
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

    double answering = 0;
    for (int i = 0; i < ops; ++i) {
      key(VK_SPACE);  // the choices
      start = Now();
      key('3');
      answering += Now() - start;
    }
    answer.push_back(answering / ops);
    ratios.push_back(answer.back() / next.back());
  }
  std::vector<double> kb(memory.begin(), memory.end());
  std::printf("first_card_ms %.2f\nmemory_kb %.0f\nanswer_ms %.3f\nnext_card_ms %.3f\nanswer_ratio %.2f\n",
              Median(first) * 1e3, Median(kb), Median(answer) * 1e3, Median(next) * 1e3, Median(ratios));
  form.review.Stop();
  form.study.Stop();
  application.DestroyForms();
  DeleteFileW(path.c_str());
  return 0;
}
