// The learner's record (学習の記録), worked out from the log and the cards it
// replays to: the answers of each day, the cards due on each of the next
// days, true retention by month, the cards by state and the current streak.
// All in the learner's days (review_day.h: from [Review] DayStart), the
// months those days' dates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/review/review_day.h"
#include "core/review/review_deck.h"
#include "core/review/review_log.h"

namespace core::review {

// Consecutive days with answers up to today; a today without answers yet
// does not break a streak that reached yesterday.
std::int32_t Streak(const std::vector<DayCount>& byDay, std::int64_t today);

// The local date of a learner's day: the day's number counts dates from
// 1970-01-01.
struct CivilDate {
  std::int32_t year = 1970;
  std::int32_t month = 1;
  std::int32_t day = 1;
};
CivilDate DateOfDay(std::int64_t day);

struct MonthRetention {
  std::int32_t year = 0;
  std::int32_t month = 0;    // 1 to 12
  std::int32_t passed = 0;   // answers other than Again on cards in review
  std::int32_t answers = 0;  // all answers on cards in review
  bool operator==(const MonthRetention&) const = default;
};

// The calendar month of a learner's day (the date its start has locally).
MonthRetention MonthOf(std::int64_t day);

// This month and the 12 before it.
inline constexpr std::size_t kRecordMonths = 13;

// True retention for the month of `today` and the `months` - 1 before it,
// the oldest first, from the answers of each day (ReviewDeck::AnswersByDay);
// a month without such answers has 0 of 0.
std::vector<MonthRetention> RetentionByMonth(const std::vector<DayCount>& byDay, std::int64_t today,
                                             std::size_t months = kRecordMonths);

struct StateCounts {
  std::size_t learning = 0;  // in a learning or relearning step
  std::size_t young = 0;     // in review, interval under kMatureDays
  std::size_t mature = 0;    // in review, interval of kMatureDays or more
  bool operator==(const StateCounts&) const = default;
};
inline constexpr std::int32_t kMatureDays = 21;

StateCounts CountByState(const ReviewDeck& deck);

inline constexpr std::size_t kRecordDueDays = 30;

// Cards due on each of the `count` days from today (today's with those
// overdue and the cards in a learning step).
std::vector<std::size_t> DueByDay(const ReviewDeck& deck, std::int64_t nowMs, std::size_t count = kRecordDueDays);

// The days of the heat map, today the last.
inline constexpr std::size_t kRecordDays = 371;  // 53 weeks

// What the record window draws.
struct ReviewRecord {
  std::int64_t today = 0;  // the learner's day of now
  // The weekday of today's date: 0 Sunday to 6 Saturday.
  std::int32_t todayWeekday = 0;
  // Answers on each day; reviews[kRecordDays - 1] is today.
  std::array<std::int32_t, kRecordDays> reviews{};
  std::int32_t reviewsInYear = 0;  // the last 365 days
  // Cards due on each day from today (DueByDay).
  std::array<std::int32_t, kRecordDueDays> due{};
  // months[kRecordMonths - 1] is this month.
  std::array<MonthRetention, kRecordMonths> months{};
  // CountByState's.
  std::int32_t learning = 0;
  std::int32_t young = 0;
  std::int32_t mature = 0;
  std::int32_t streak = 0;  // Streak's
  std::size_t skipped = 0;  // log lines that were not read
};

// `deck`: the cards and answers the log replays to; `skipped`: its lines
// that were not read.
ReviewRecord MakeReviewRecord(const ReviewDeck& deck, std::int64_t nowMs, std::size_t skipped);

}  // namespace core::review
