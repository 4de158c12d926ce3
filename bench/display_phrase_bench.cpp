// The display phrase of a long clipboard text: the program's version, which
// stops reading once the phrase is full, against rewriting the whole text
// first. The argument is the text's length in code units.
#include <benchmark/benchmark.h>

#include <string>

#include "core/display_phrase.h"
#include "oracles/naive_display_phrase.h"

namespace {

std::u16string ClipboardText(std::size_t units) {
  const std::u16string line = u"薔薇の花が咲いた。\tThe rose bloomed.\r\n";
  std::u16string text;
  while (text.size() < units) text += line;
  text.resize(units);
  return text;
}

template <typename Phrase>
void Make(benchmark::State& state, Phrase phrase) {
  const std::u16string text = ClipboardText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(phrase(text));
}

void BM_PhraseFirstPart(benchmark::State& state) { Make(state, core::DisplayPhrase); }
void BM_PhraseWholeText(benchmark::State& state) { Make(state, naive::DisplayPhrase); }

BENCHMARK(BM_PhraseFirstPart)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_PhraseWholeText)->RangeMultiplier(32)->Range(1 << 10, 1 << 20);

}  // namespace

BENCHMARK_MAIN();
