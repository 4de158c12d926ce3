// What the character's facts strip costs, each figure beside a floor taken
// in the same run: opening kanjidic.dat (the whole file checked) against
// only copying its bytes; one lookup (binary search, then the strings turned
// into UTF-16) against a bare std::lower_bound over the code points; and the
// strip's four lines for a word. The heap the open table holds is counted
// with glibc's mallinfo2. Then the study sets: building the 常用漢字 set's
// order (2,136 cards; wanted: at most 5 ms and 4 bytes a card), shuffled
// from a seed too, beside the step-by-step order of tests/oracles, and the
// sizes of every set for the menu.
//
//   scripts/bench-kanji.sh [benchmark flags]
#include "core/kanji_info.h"
#include "core/study_set.h"
#include "oracles/naive_study_order.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string g_bytes;

const core::KanjiLineLabels kLabels = {
    u"画", {u"小1", u"小2", u"小3", u"小4", u"小5", u"小6"}, u"常用", u"人名用"};

// 鬱 薔 薇 一, then 𠮷, which has no entry.
constexpr char32_t kLookups[] = {U'鬱', U'薔', U'薇', U'一', U'\U00020BB7'};

void BM_CopyBytes(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = g_bytes;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_bytes.size()));
}

void BM_OpenTable(benchmark::State& state) {
  std::size_t held = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    core::KanjiTable table{std::string(g_bytes)};
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(table.State());
  }
  state.counters["heap_bytes_held"] = static_cast<double>(held);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_bytes.size()));
}

void BM_LowerBoundOnly(benchmark::State& state) {
  const core::KanjiTable table{std::string(g_bytes)};
  std::vector<char32_t> codePoints(table.Size());
  for (std::size_t i = 0; i < table.Size(); ++i) codePoints[i] = table.CodePointAt(i);
  for (auto _ : state) {
    for (const char32_t c : kLookups) benchmark::DoNotOptimize(std::lower_bound(codePoints.begin(), codePoints.end(), c));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kLookups)));
}

void BM_Find(benchmark::State& state) {
  const core::KanjiTable table{std::string(g_bytes)};
  for (auto _ : state) {
    for (const char32_t c : kLookups) benchmark::DoNotOptimize(table.Find(c));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kLookups)));
}

void BM_StripLines(benchmark::State& state) {
  const core::KanjiTable table{std::string(g_bytes)};
  for (auto _ : state) {
    for (const char32_t c : core::PickCharacters(u"憂鬱な薔薇")) {
      benchmark::DoNotOptimize(core::FormatKanjiLine(c, table.Find(c), kLabels));
    }
  }
}

BENCHMARK(BM_CopyBytes);
BENCHMARK(BM_OpenTable);
BENCHMARK(BM_LowerBoundOnly);
BENCHMARK(BM_Find);
BENCHMARK(BM_StripLines);

void BM_StudyOrderJouyou(benchmark::State& state) {
  const core::KanjiTable table{std::string(g_bytes)};
  std::size_t held = 0, cards = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    std::vector<char32_t> order = core::StudyOrder(table, core::StudySet::kJouyou);
    if (state.range(0) != 0) core::FixedShuffle(order, 0xC0FFEE);
    held = mallinfo2().uordblks - before;
    cards = order.size();
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["cards"] = static_cast<double>(cards);
  state.counters["heap_bytes_per_card"] = cards ? static_cast<double>(held) / static_cast<double>(cards) : 0.0;
}

void BM_StudyOrderStepByStep(benchmark::State& state) {
  const core::KanjiTable table{std::string(g_bytes)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(naive::StudyOrder(naive::AllFacts(table), core::StudySet::kJouyou).data());
  }
}

void BM_CountStudySets(benchmark::State& state) {
  const core::KanjiTable table{std::string(g_bytes)};
  for (auto _ : state) benchmark::DoNotOptimize(core::CountStudySets(table));
}

BENCHMARK(BM_StudyOrderJouyou)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StudyOrderStepByStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountStudySets)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kanji_table_bench [benchmark flags] KANJIDIC_DAT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  g_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (core::KanjiTable(g_bytes).State() != core::KanjiDataState::kOk) {
    std::fprintf(stderr, "kanji_table_bench: %s is not a kanji table\n", argv[1]);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
