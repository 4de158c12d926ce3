// The review log of a heavy learner for the in-process benchmarks: 100,000
// answers over four years up to `nowMs`, 2,000 cards (CJK ideographs from
// U+4E00), about 68 answers a day, mostly Good, in time order.
#pragma once

#include <cstdint>
#include <string>

#include "core/review/review_log.h"

namespace bench {

using core::review::CardState;
using core::review::LogLine;
using core::review::Rating;

inline constexpr int kLines = 100'000;
inline constexpr int kCards = 2'000;
inline constexpr int kDays = 1'470;

inline std::string HeavyReviewLog(std::int64_t nowMs) {
  std::string log(core::review::kReviewLogHeader);
  log += "\r\n";
  const std::int64_t firstDay = nowMs / core::review::kDayMs - kDays;
  std::uint32_t random = 12345;
  for (int i = 0; i < kLines; ++i) {
    random = random * 1'103'515'245u + 12'345u;
    const int day = i * kDays / kLines;
    const int card = static_cast<int>((static_cast<std::uint32_t>(day) * 37u + (random >> 8) % 400u) % kCards);
    const std::uint32_t roll = (random >> 16) % 100;
    const Rating rating = roll < 10 ? Rating::kAgain : roll < 15 ? Rating::kHard : roll < 95 ? Rating::kGood : Rating::kEasy;
    std::string id = "r:";
    const char32_t c = 0x4E00 + static_cast<char32_t>(card);
    id += static_cast<char>(0xE0 | (c >> 12));
    id += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    id += static_cast<char>(0x80 | (c & 0x3F));
    // From 10:00 UTC, 20 seconds apart: appended as answered, in time order.
    const int firstOfDay = (day * kLines + kDays - 1) / kDays;
    const LogLine line{id, (firstDay + day) * core::review::kDayMs + 10 * 3'600'000 + (i - firstOfDay) * 20'000, rating,
                       CardState::kReview, 4'000};
    log += core::review::ReviewLogLine(line);
  }
  return log;
}

}  // namespace bench
