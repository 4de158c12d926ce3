// Studying in-process: the next card (→ in the box: the card's text, the
// caption with the position, the facts strip, the repaint) against typing
// one character into the same box (the selection replaced by a kanji: the
// same text change, strip and repaint), in the same window, face and size.
// Wanted: at most 1.2.
//
//   study_bench.exe [ROUNDS [OPS]]
//
// Run it from a folder of its own with kanjidic.dat beside it: the window
// reads and writes set.ini beside the executable. Each round times OPS
// operations of each kind in turn; the figures are medians over the rounds
// of the time per operation, and next_card_ratio the median of the rounds'
// ratios. caption_only_ms is the part of a move typing has not: the
// caption set anew and repainted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "display_bench.h"
#include "display/main_form.h"
#include "forms/application.h"

namespace {

using bench::Median;
using bench::Now;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  const int ops = argc > 2 ? _wtoi(argv[2]) : 20;

  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);
  form.mnuInfoClick();  // the facts strip, as a learner has it
  form.study.Choose(core::StudySet::kJouyou);
  form.SetBounds(40, 40, 900, 420);
  const HWND box = form.edt.Handle();
  const auto settle = [&] { UpdateWindow(form.Handle()); UpdateWindow(box); };
  settle();

  std::vector<double> next, typed, caption, ratios;
  for (int round = 0; round < rounds; ++round) {
    // From the first card on, so the cards are the same every round.
    SendMessageW(box, WM_KEYDOWN, VK_HOME, 0);
    settle();
    double start = Now();
    for (int i = 0; i < ops; ++i) {
      SendMessageW(box, WM_KEYDOWN, VK_RIGHT, 0);
      settle();
    }
    next.push_back((Now() - start) / ops);

    // The part of a move that typing has not: a new caption, repainted.
    wchar_t title[512] = {};
    GetWindowTextW(form.Handle(), title, 512);
    start = Now();
    for (int i = 0; i < ops; ++i) {
      title[0] = i % 2 ? L'小' : L'中';
      SetWindowTextW(form.Handle(), title);
      settle();
    }
    caption.push_back((Now() - start) / ops);

    // The same box while not studying: one character typed over the text.
    static const wchar_t kTyped[] = L"日一人年大十二本中長";
    SendMessageW(box, WM_KEYDOWN, VK_BACK, 0);
    SendMessageW(box, WM_CHAR, VK_BACK, 0);
    start = Now();
    for (int i = 0; i < ops; ++i) {
      SendMessageW(box, EM_SETSEL, 0, -1);
      SendMessageW(box, WM_CHAR, kTyped[i % 10], 0);
      settle();
    }
    typed.push_back((Now() - start) / ops);
    ratios.push_back(next.back() / typed.back());
    form.study.Choose(core::StudySet::kJouyou);
    settle();
  }
  std::printf("next_card_ms %.3f\ntyped_char_ms %.3f\ncaption_only_ms %.3f\nnext_card_ratio %.2f\n",
              Median(next) * 1e3, Median(typed) * 1e3, Median(caption) * 1e3, Median(ratios));
  form.study.Stop();
  application.DestroyForms();
  return 0;
}
