// Typing with the facts strip on, in-process: one character typed at the
// end of a text, its words looked up in the whole dictionary, against the
// same typing with a dictionary that holds none of them (the strip as it
// was before the words: the characters' lines alone), in the same window,
// face and size. Wanted: at most 1.1. Two texts: a sentence whose typed
// character is its ninth, past the four characters the facts show (without
// the words the strip never changes), and a short word whose typed
// character is its second (the facts change with it either way). And what
// the dictionary costs in private memory once it is mapped: wanted at most
// 1 MiB.
//
//   word_lines_bench.exe [ROUNDS [OPS]]
//
// Run it from build/x64/bench: it reads ..\kanjidic.dat, ..\dictionary.dat
// and ..\tests\dictionary.dat (a few words of the Wine tests). Each round
// times OPS characters of each kind in turn; the figures are medians over
// the rounds of the time per character, and the ratios the medians of the
// rounds' ratios.
#include <windows.h>
// After windows.h:
#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "display_bench.h"
#include "display/main_form.h"
#include "forms/application.h"
#include "settings/program_dir.h"

namespace {

using bench::Median;
using bench::Now;

std::size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  // Wine leaves PrivateUsage at 0 and reports the private pages as pagefile use.
  return memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  const int ops = argc > 2 ? _wtoi(argv[2]) : 20;
  const std::wstring up = settings::ProgramDir() + L"..\\";

  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);
  form.kanji.Data() = display::KanjiData(up + L"kanjidic.dat");
  form.kanji.Words() = display::WordData(up + L"tests\\dictionary.dat");
  form.mnuShowClick();
  // The item toggles, and set.ini beside the benchmark keeps what the last
  // run left: it is clicked again when the strip is not showing.
  form.mnuInfoClick();
  if (!form.kanji.strip.Visible()) form.mnuInfoClick();
  form.SetBounds(40, 40, 900, 420);
  const HWND box = form.edt.Handle();
  const auto settle = [&] { UpdateWindow(form.Handle()); UpdateWindow(box); };
  static const wchar_t kTyped[] = L"日一人年大十二本中長";
  const auto type = [&](const wchar_t* text) {
    form.edt.SetText(text);
    settle();
    const double start = Now();
    for (int i = 0; i < ops; ++i) {
      // The text's last character replaced by the next one typed.
      const int end = GetWindowTextLengthW(box);
      SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end - 1), end);
      SendMessageW(box, WM_CHAR, kTyped[i % 10], 0);
      settle();
    }
    return (Now() - start) / ops;
  };
  type(L"昨日、薔薇の花を見た");  // warms up what any typing costs: fonts, the facts

  const std::size_t before = PrivateBytes();
  display::WordData whole(up + L"dictionary.dat");
  if (whole.Get().State() != core::KanjiDataState::kOk) {
    std::fwprintf(stderr, L"word_lines_bench: %ls is missing or damaged\n", (up + L"dictionary.dat").c_str());
    return 1;
  }
  display::WordData few(up + L"tests\\dictionary.dat");
  struct Text {
    const wchar_t* text;
    const char* name;
    std::vector<double> withWords, without, ratios;
  } texts[] = {{L"昨日、薔薇の花を見た", "", {}, {}, {}}, {L"花見", "_short_word", {}, {}, {}}};
  for (int round = 0; round < rounds; ++round) {
    for (Text& text : texts) {
      std::swap(form.kanji.Words(), whole);
      text.withWords.push_back(type(text.text));
      std::swap(form.kanji.Words(), whole);
      std::swap(form.kanji.Words(), few);
      text.without.push_back(type(text.text));
      std::swap(form.kanji.Words(), few);
      text.ratios.push_back(text.withWords.back() / text.without.back());
    }
  }
  const std::size_t after = PrivateBytes();
  for (const Text& text : texts) {
    std::printf("typed%s_with_words_ms %.3f\ntyped%s_without_words_ms %.3f\nwords_ratio%s %.2f\n", text.name,
                Median(text.withWords) * 1e3, text.name, Median(text.without) * 1e3, text.name, Median(text.ratios));
  }
  std::printf("dictionary_private_kib %lld\n",
              (static_cast<long long>(after) - static_cast<long long>(before)) / 1024);
  application.DestroyForms();
  return 0;
}
