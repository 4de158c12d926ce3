// The review log of a heavy learner: 100,000 answers (years of daily
// reviews of a few thousand cards), read from its bytes and replayed into
// the deck, as a review's start does; wanted: at most 50 ms together.
// Beside it the floor of touching every byte once (finding the line breaks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/review/review_deck.h"
#include "core/review/review_log.h"

namespace {

using namespace core::review;

constexpr std::int64_t kHourMs = 3'600'000;

ReviewDays Japan() { return ReviewDays([](std::int64_t) { return 9 * kHourMs; }, kDayStartDefault); }

// Cards learnt ten a day, each answered whenever it falls due (a quarter of
// a minute later per card), mostly Good, sometimes Again, Hard or Easy.
const std::string& HeavyLog() {
  static const std::string bytes = [] {
    const Scheduler scheduler;
    const ReviewDays days = Japan();
    std::vector<LogLine> lines;
    std::uint32_t seed = 2026;
    const std::int64_t start = 1'640'000'000'000;
    for (int card = 0; lines.size() < 100'000; ++card) {
      const std::string id = "r:" + std::to_string(card);
      Card state;
      std::int64_t now = start + (card / 10) * kDayMs + (card % 10) * 15'000;
      for (int answer = 0; answer < 60 && lines.size() < 100'000; ++answer) {
        seed = seed * 1'103'515'245u + 12'345u;
        const int roll = static_cast<int>((seed >> 16) % 100);
        const Rating rating = roll < 10 ? Rating::kAgain : roll < 20 ? Rating::kHard : roll < 90 ? Rating::kGood : Rating::kEasy;
        lines.push_back({id, now, rating, state.state, 4000});
        state = scheduler.Next(state, rating, now, days.DayOf(now));
        now = state.state == CardState::kReview ? days.DueAfter(now, state.scheduledDays) + card % 1000 * 15'000 : state.dueMs;
        if (now > start + 6 * 365 * kDayMs) break;
      }
    }
    std::sort(lines.begin(), lines.end(), [](const LogLine& a, const LogLine& b) { return a.timeMs < b.timeMs; });
    std::string text(kReviewLogHeader);
    text += "\r\n";
    for (const LogLine& line : lines) text += ReviewLogLine(line);
    return text;
  }();
  return bytes;
}

void BM_FloorFindLineBreaks(benchmark::State& state) {
  const std::string& bytes = HeavyLog();
  for (auto _ : state) {
    std::size_t lines = 0;
    for (const char* at = bytes.data(); (at = static_cast<const char*>(std::memchr(at, '\n', bytes.data() + bytes.size() - at)));
         ++at) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FloorFindLineBreaks)->Unit(benchmark::kMillisecond);

void BM_ReadReviewLog(benchmark::State& state) {
  const std::string& bytes = HeavyLog();
  for (auto _ : state) benchmark::DoNotOptimize(ReadReviewLog(bytes));
}
BENCHMARK(BM_ReadReviewLog)->Unit(benchmark::kMillisecond);

void BM_ReadAndReplayReviewLog(benchmark::State& state) {
  const std::string& bytes = HeavyLog();
  std::size_t cards = 0, lines = 0;
  for (auto _ : state) {
    ReviewDeck deck({}, Japan());
    LogRead read = ReadReviewLog(bytes);
    lines = read.lines.size();
    deck.Load(std::move(read.lines));
    cards = deck.Cards().size();
    benchmark::DoNotOptimize(deck.DueCount(1'830'000'000'000));
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_ReadAndReplayReviewLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
