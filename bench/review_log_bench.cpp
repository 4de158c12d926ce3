// The review log of a heavy learner: 100,000 answers (years of daily
// reviews of a few thousand cards), read from its bytes and replayed into
// the deck, as a review's start and the record do; wanted: at most 50 ms
// together.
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

// As the program reads it: 64 KB pieces, each line replayed as it is read.
void BM_ReadAndReplayReviewLog(benchmark::State& state) {
  const std::string& bytes = HeavyLog();
  constexpr std::size_t kPiece = 64 * 1024;
  std::size_t cards = 0, answers = 0;
  for (auto _ : state) {
    ReviewDeck deck({}, Japan());
    LogReader reader;
    std::string piece;
    for (std::size_t at = 0;;) {
      const std::size_t take = std::min(kPiece, bytes.size() - at);
      piece.append(bytes, at, take);
      at += take;
      piece.erase(0, reader.Read(piece, at == bytes.size(), deck));
      if (at == bytes.size()) break;
    }
    if (!deck.Finish()) state.SkipWithError("the log is not in time order");
    cards = deck.Cards().size();
    answers = 0;
    for (const DayCount& day : deck.AnswersByDay()) answers += day.answers;
    benchmark::DoNotOptimize(deck.DueCount(1'830'000'000'000));
  }
  state.counters["lines"] = static_cast<double>(answers);
  state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_ReadAndReplayReviewLog)->Unit(benchmark::kMillisecond);

// The same log's lines all read first, then sorted and replayed: the way a
// log another program wrote out of time order is loaded.
void BM_ReadWholeThenReplayReviewLog(benchmark::State& state) {
  const std::string& bytes = HeavyLog();
  for (auto _ : state) {
    ReviewDeck deck({}, Japan());
    LogRead read = ReadReviewLog(bytes);
    deck.Load(std::move(read.lines));
    benchmark::DoNotOptimize(deck.DueCount(1'830'000'000'000));
  }
}
BENCHMARK(BM_ReadWholeThenReplayReviewLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
