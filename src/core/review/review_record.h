// What the record of the reviews (学習の記録) is drawn from: the log's
// answers a day, true retention by month, the cards by state, the cards due
// on each of the next days and the streak of days with answers. All in the
// learner's days (review_day.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/review/review_day.h"
#include "core/review/review_deck.h"
#include "core/review/review_log.h"

namespace core::review {

struct DayCount {
  std::int64_t day = 0;  // ReviewDays::DayOf
  std::size_t answers = 0;
  bool operator==(const DayCount&) const = default;
};

// The days with answers, in order, each with its count.
std::vector<DayCount> AnswersByDay(const std::vector<LogLine>& lines, const ReviewDays& days);

// Consecutive days with answers up to today; a today without answers yet
// does not break a streak that reached yesterday.
std::int32_t Streak(const std::vector<DayCount>& byDay, std::int64_t today);

struct MonthRetention {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12
  std::size_t passed = 0;  // answers other than Again on cards in review
  std::size_t answers = 0;  // all answers on cards in review
  bool operator==(const MonthRetention&) const = default;
};

// The calendar month of a learner's day (the date its start has locally).
MonthRetention MonthOf(std::int64_t day);

// True retention for the month of `today` and the `months` - 1 before it,
// the oldest first; a month without such answers has 0 of 0.
std::vector<MonthRetention> RetentionByMonth(const std::vector<LogLine>& lines, const ReviewDays& days,
                                             std::int64_t today, std::size_t months = 13);

struct StateCounts {
  std::size_t learning = 0;  // in a learning or relearning step
  std::size_t young = 0;     // in review, interval under 21 days
  std::size_t mature = 0;    // in review, interval of 21 days or more
  bool operator==(const StateCounts&) const = default;
};
inline constexpr std::int32_t kMatureDays = 21;

StateCounts CountByState(const ReviewDeck& deck);

// Cards due on each of the `count` days from today (today's with those
// overdue).
std::vector<std::size_t> DueByDay(const ReviewDeck& deck, std::int64_t nowMs, std::size_t count = 30);

}  // namespace core::review
