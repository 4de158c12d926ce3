// The fitting font size, found by the program's search and by trying every
// size downwards. Each measurement stands for a font created and a text
// measured in the program (a fraction of a millisecond to several
// milliseconds for a large font), so the figure that matters is the
// `measures` counter, the measurements per fit; the times only show the
// search's own work around a measuring function that costs nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/fit_text.h"
#include "core/font_size.h"
#include "oracles/naive_fit_text.h"

namespace {

// Glyph advances in thousandths of an em, each rounded to whole pixels at
// the font's pixel size, as GDI lays out a line.
constexpr int kAdvances[] = {1000, 1000, 556, 278, 1000, 611, 333, 1000, 500, 722, 1000};

int GdiLikeWidth(std::u16string_view text, int points, int dpi) {
  const int ppem = core::CharacterHeightForPoints(points, dpi);
  std::int64_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += (kAdvances[i % std::size(kAdvances)] * ppem + 500) / 1000;
  return static_cast<int>(width);
}

// Arguments: client height, characters; the window is 16:9.
template <typename Search>
void Fit(benchmark::State& state, Search search) {
  const int height = static_cast<int>(state.range(0));
  const int width = height * 16 / 9;
  const std::u16string text(static_cast<std::size_t>(state.range(1)), u'鬱');
  constexpr int kDpi = 96;
  std::int64_t measures = 0;
  std::int64_t fits = 0;
  for (auto _ : state) {
    const int points = search(text, width, height, kDpi, [&](std::u16string_view measured, int size) {
      ++measures;
      return GdiLikeWidth(measured, size, kDpi);
    });
    benchmark::DoNotOptimize(points);
    ++fits;
  }
  state.counters["measures"] = static_cast<double>(measures) / static_cast<double>(fits);
}

void BM_FitFast(benchmark::State& state) { Fit(state, core::FitTextPoints); }
void BM_FitStepByStep(benchmark::State& state) { Fit(state, naive::FitTextPoints); }

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int height : {300, 1080, 2160}) {
    for (int characters : {1, 4, 40, 1000}) bench->Args({height, characters});
  }
}

BENCHMARK(BM_FitFast)->Apply(Sizes);
BENCHMARK(BM_FitStepByStep)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
