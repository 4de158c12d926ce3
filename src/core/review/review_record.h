// The learner's record, worked out from the cards the log replays to: the
// reviews of each day of the last year, the cards due on each of the next
// 30 days, the true retention of this month and the 12 before it, the cards
// by state and the current streak. The days are the learner's
// (review_day.h: from [Review] DayStart), the months those days' dates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/review/review_deck.h"

namespace core::review {

// The days of the heat map, today the last.
inline constexpr std::size_t kRecordDays = 371;  // 53 weeks
inline constexpr std::size_t kRecordDueDays = 30;
// This month and the 12 before it.
inline constexpr std::size_t kRecordMonths = 13;
// A card in review with an interval of this many days or more is mature.
inline constexpr std::int32_t kMatureDays = 21;

struct MonthRetention {
  std::int32_t year = 0;
  std::int32_t month = 0;   // 1 to 12
  std::int32_t passed = 0;  // answers other than Again on cards in review
  std::int32_t answers = 0; // answers on cards in review
};

struct ReviewRecord {
  std::int64_t today = 0;  // the learner's day of now
  // The weekday of today's date: 0 Sunday to 6 Saturday.
  std::int32_t todayWeekday = 0;
  // Answers on each day; reviews[kRecordDays - 1] is today.
  std::array<std::int32_t, kRecordDays> reviews{};
  std::int32_t reviewsInYear = 0;  // the last 365 days
  // Cards due on each day from today; today's count holds the overdue ones
  // and the cards in a learning step.
  std::array<std::int32_t, kRecordDueDays> due{};
  // months[kRecordMonths - 1] is this month.
  std::array<MonthRetention, kRecordMonths> months{};
  // Learning and relearning; in review under kMatureDays; in review with
  // kMatureDays or more. Each card in one of them.
  std::int32_t learning = 0;
  std::int32_t young = 0;
  std::int32_t mature = 0;
  // Days in a row with an answer, ending today, or yesterday when none was
  // given today yet.
  std::int32_t streak = 0;
  std::size_t skipped = 0;  // log lines that were not read
};

// The local date of a learner's day: the day's number counts dates from
// 1970-01-01.
struct CivilDate {
  std::int32_t year = 1970;
  std::int32_t month = 1;
  std::int32_t day = 1;
};
CivilDate DateOfDay(std::int64_t day);

ReviewRecord MakeReviewRecord(const ReviewDeck& deck, std::int64_t nowMs, std::size_t skipped);

}  // namespace core::review
