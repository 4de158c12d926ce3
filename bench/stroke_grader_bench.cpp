// What grading a stroke costs (wanted: at most 1 ms): each stroke of a
// hasty drawing of 鬱 (29 strokes, the most any jouyou kanji has) graded in
// turn, the whole character per iteration, beside its first and last
// stroke alone (the last compares with no later stroke, the first with 28)
// and beside making the grader (the model's strokes resampled).
//
//   scripts/bench-grader.sh
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/stroke_data.h"
#include "core/stroke_grader.h"
#include "native/hand_drawings.h"

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<core::StrokePath>& Model() {
  static const std::vector<core::StrokePath> model = [] {
    const core::StrokeTable table(ReadFile(MIHARUKA_STROKES_FULL));
    return table.Find(U'鬱').value_or(std::vector<core::StrokePath>{});
  }();
  return model;
}

constexpr core::InkSquare kSquare{0, 0, 300};

void BM_GradeWholeCharacter(benchmark::State& state) {
  if (Model().empty()) {
    state.SkipWithError("strokes.dat is missing or has no 鬱");
    return;
  }
  const auto drawing = handdrawn::Draw(Model(), handdrawn::Hand::kHasty, 7, 300);
  std::size_t taken = 0;
  for (auto _ : state) {
    core::StrokeGrader grader(Model(), kSquare);
    for (const core::InkStroke& stroke : drawing) grader.Grade(stroke);
    taken = grader.Taken();
  }
  state.counters["strokes_taken"] = static_cast<double>(taken);
  state.counters["per_stroke"] = benchmark::Counter(static_cast<double>(state.iterations() * drawing.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GradeWholeCharacter)->Unit(benchmark::kMicrosecond);

void BM_MakeGrader(benchmark::State& state) {
  for (auto _ : state) {
    core::StrokeGrader grader(Model(), kSquare);
    benchmark::DoNotOptimize(grader.StrokeCount());
  }
}
BENCHMARK(BM_MakeGrader)->Unit(benchmark::kMicrosecond);

// One stroke graded against the expected one with `before` strokes taken;
// the grader is copied outside the timing.
void GradeOne(benchmark::State& state, std::size_t before) {
  if (Model().empty()) {
    state.SkipWithError("strokes.dat is missing or has no 鬱");
    return;
  }
  const auto drawing = handdrawn::Draw(Model(), handdrawn::Hand::kHasty, 7, 300);
  core::StrokeGrader ready(Model(), kSquare);
  for (std::size_t s = 0; s < before; ++s) ready.Grade(drawing[s]);
  for (auto _ : state) {
    state.PauseTiming();
    core::StrokeGrader grader = ready;
    state.ResumeTiming();
    benchmark::DoNotOptimize(grader.Grade(drawing[before]));
  }
}
void BM_GradeFirstStroke(benchmark::State& state) { GradeOne(state, 0); }
void BM_GradeLastStroke(benchmark::State& state) { GradeOne(state, 28); }
BENCHMARK(BM_GradeFirstStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GradeLastStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
