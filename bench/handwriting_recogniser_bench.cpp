// What the handwriting recogniser costs: making it (every reference's
// features from strokes.dat; wanted: at most 60 ms, so the pad's first
// opening keeps within 150 ms under Wine) and the candidates for a hasty
// drawing of 15 strokes (養) and of 29 (鬱), wanted at most 10 ms each,
// beside the same search scoring every reference of the stroke-count window
// in full (no first pass), in the same run. The heap the references hold is
// counted with glibc's mallinfo2.
//
//   scripts/bench-core.sh --benchmark_filter=Handwriting
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "core/kanji_info.h"
#include "core/stroke_data.h"
#include "native/hand_drawings.h"

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const core::StrokeTable& Strokes() {
  static const core::StrokeTable table(ReadFile(MIHARUKA_STROKES_FULL));
  return table;
}

const core::KanjiTable& Facts() {
  static const core::KanjiTable table(ReadFile(MIHARUKA_KANJI_FULL));
  return table;
}

const core::HandwritingRecogniser& Recogniser() {
  static const core::HandwritingRecogniser recogniser(Strokes(), &Facts());
  return recogniser;
}

void BM_HandwritingBuild(benchmark::State& state) {
  if (Strokes().State() != core::KanjiDataState::kOk) {
    state.SkipWithError("strokes.dat is missing or damaged");
    return;
  }
  std::size_t held = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    const core::HandwritingRecogniser recogniser(Strokes(), &Facts());
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(recogniser.ReferenceCount());
  }
  state.counters["heap_MB"] = static_cast<double>(held) / 1e6;
  state.counters["features_MB"] = static_cast<double>(Recogniser().FeatureBytes()) / 1e6;
}

void Recognise(benchmark::State& state, char32_t character, std::size_t shortlist) {
  const std::optional<std::vector<core::StrokePath>> paths = Strokes().Find(character);
  if (!paths) {
    state.SkipWithError("the character has no strokes");
    return;
  }
  const std::vector<core::InkStroke> drawing = handdrawn::Draw(*paths, handdrawn::Hand::kHasty, 15);
  core::RecogniserTuning tuning;
  if (shortlist == 0) tuning.shortlist = 0;
  std::vector<char32_t> candidates;
  for (auto _ : state) {
    candidates = Recogniser().Recognise(drawing, 20, tuning);
    benchmark::DoNotOptimize(candidates.data());
  }
  state.counters["strokes"] = static_cast<double>(paths->size());
  state.counters["found_first"] = !candidates.empty() && candidates.front() == character;
}

void BM_HandwritingRecognise15(benchmark::State& state) { Recognise(state, U'養', 1); }
void BM_HandwritingRecognise29(benchmark::State& state) { Recognise(state, U'鬱', 1); }
void BM_HandwritingRecognise15Exhaustive(benchmark::State& state) { Recognise(state, U'養', 0); }
void BM_HandwritingRecognise29Exhaustive(benchmark::State& state) { Recognise(state, U'鬱', 0); }

}  // namespace

BENCHMARK(BM_HandwritingBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandwritingRecognise15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandwritingRecognise15Exhaustive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandwritingRecognise29)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandwritingRecognise29Exhaustive)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
