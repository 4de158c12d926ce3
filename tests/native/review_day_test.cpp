#include "core/review/review_day.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using core::review::ReviewDays;
using namespace std::chrono;

constexpr std::int64_t kHour = 3'600'000;

std::int64_t Utc(int y, unsigned m, unsigned d, int h, int minute = 0) {
  const sys_days date{year{y} / month{m} / std::chrono::day{d}};
  return duration_cast<milliseconds>(date.time_since_epoch()).count() + h * kHour + minute * 60'000;
}

std::int64_t Japan(std::int64_t) { return 9 * kHour; }

// New York in 2026: EST (-5 h), EDT (-4 h) from 8 March 07:00 UTC (02:00
// local, which is skipped) to 1 November 06:00 UTC (02:00 local again).
std::int64_t NewYork(std::int64_t utc) {
  return utc >= Utc(2026, 3, 8, 7) && utc < Utc(2026, 11, 1, 6) ? -4 * kHour : -5 * kHour;
}

// Berlin in 2026, east of Greenwich: CET (+1 h), CEST (+2 h) from 29 March
// 01:00 UTC (02:00 local, skipped) to 25 October 01:00 UTC (03:00 local,
// back to 02:00).
std::int64_t Berlin(std::int64_t utc) {
  return utc >= Utc(2026, 3, 29, 1) && utc < Utc(2026, 10, 25, 1) ? 2 * kHour : 1 * kHour;
}

TEST(ReviewDayTest, DaysStartAtFourInTheMorningLocalTime) {
  const ReviewDays days(Japan, 4);
  // 18 December 03:59 JST is still the 17th's day; 04:00 starts the 18th's.
  const std::int64_t late = Utc(2026, 12, 17, 18, 59);
  const std::int64_t start = Utc(2026, 12, 17, 19, 0);
  EXPECT_EQ(days.DayOf(late) + 1, days.DayOf(start));
  EXPECT_EQ(days.StartOf(days.DayOf(start)), start);
  // A day earlier in the evening and in the small hours: the same day.
  EXPECT_EQ(days.DayOf(Utc(2026, 12, 17, 13)), days.DayOf(late));  // 22:00 JST
  // One day's interval: due from the next day's start, hours away.
  EXPECT_EQ(days.DueAfter(Utc(2026, 12, 17, 14), 1), start);         // from 23:00 JST
  EXPECT_EQ(days.DueAfter(Utc(2026, 12, 17, 17), 1), start);               // from 02:00 JST: 2 hours
  EXPECT_EQ(days.DueAfter(Utc(2026, 12, 17, 20), 1), start + 24 * kHour);  // from 05:00 JST
}

TEST(ReviewDayTest, EveryStartHourAndOneOutsideTheRange) {
  for (int hour = 0; hour < 24; ++hour) {
    SCOPED_TRACE(hour);
    const ReviewDays days(Japan, hour);
    const std::int64_t start = Utc(2026, 12, 18, hour) - 9 * kHour;
    EXPECT_EQ(days.DayOf(start - 1) + 1, days.DayOf(start));
    EXPECT_EQ(days.StartOf(days.DayOf(start)), start);
  }
  EXPECT_EQ(ReviewDays(Japan, 24).StartOf(100), ReviewDays(Japan, 4).StartOf(100));
  EXPECT_EQ(ReviewDays(Japan, -1).StartOf(100), ReviewDays(Japan, 4).StartOf(100));
}

TEST(ReviewDayTest, DaylightSavingMovesTheStartWithTheClock) {
  const ReviewDays days(NewYork, 4);
  const std::int64_t before = Utc(2026, 3, 8, 1);  // 20:00 EST on the 7th
  const std::int64_t after = Utc(2026, 3, 9, 0);   // 20:00 EDT on the 8th
  EXPECT_EQ(days.DayOf(after) - days.DayOf(before), 1);
  EXPECT_EQ(days.DueAfter(before, 1), Utc(2026, 3, 8, 8));   // 04:00 EDT
  EXPECT_EQ(days.DueAfter(before, 0), Utc(2026, 3, 7, 9));   // 04:00 EST
  // Back in November: 04:00 EST is 09:00 UTC.
  EXPECT_EQ(days.DueAfter(Utc(2026, 10, 31, 20), 1), Utc(2026, 11, 1, 9));
  EXPECT_EQ(days.DayOf(Utc(2026, 11, 1, 8, 59)), days.DayOf(Utc(2026, 10, 31, 20)));
  // A year of days counts 365 across both changes.
  EXPECT_EQ(days.DayOf(Utc(2027, 1, 5, 15)) - days.DayOf(Utc(2026, 1, 5, 15)), 365);
}

// Every start hour in zones west and east of Greenwich, across both changes
// of the clock: each day starts where the one before ends (the skipped
// 02:00-03:00 in spring, the hour lived twice in autumn), and a card due on
// a day is due from that start.
TEST(ReviewDayTest, EveryStartHourAcrossBothChangesOfTheClock) {
  const struct {
    const char* name;
    std::int64_t (*offset)(std::int64_t);
  } zones[] = {{"New York", NewYork}, {"Berlin", Berlin}};
  for (const auto& zone : zones) {
    for (int hour = 0; hour < 24; ++hour) {
      SCOPED_TRACE(std::string(zone.name) + " " + std::to_string(hour));
      const ReviewDays days(zone.offset, hour);
      for (std::int64_t d = days.DayOf(Utc(2026, 3, 1, 12)); d < days.DayOf(Utc(2026, 11, 8, 12)); ++d) {
        const std::int64_t start = days.StartOf(d);
        ASSERT_EQ(days.DayOf(start), d) << d;
        ASSERT_EQ(days.DayOf(start - 1), d - 1) << d;
        // The shortest day has 23 hours.
        ASSERT_EQ(days.DueAfter(start + 22 * kHour, 0), start) << d;
      }
    }
  }
}

TEST(ReviewDayTest, AStartHourTheClockSkipsStartsWhenItJumps) {
  const ReviewDays days(NewYork, 2);
  // 8 March 2026 has no 02:00 in New York: the day starts at 03:00 EDT.
  const std::int64_t day = days.DayOf(Utc(2026, 3, 8, 12));
  EXPECT_EQ(days.StartOf(day), Utc(2026, 3, 8, 7));
  EXPECT_EQ(days.DayOf(Utc(2026, 3, 8, 7) - 1), day - 1);
  // A card answered the evening before with one day's interval: due at
  // 03:00 EDT, the first instant of its day; on the next day, at 02:00 EDT.
  EXPECT_EQ(days.DueAfter(Utc(2026, 3, 8, 1), 1), Utc(2026, 3, 8, 7));
  EXPECT_EQ(days.DueAfter(Utc(2026, 3, 8, 1), 2), Utc(2026, 3, 9, 6));
  // An answer in the day's first minutes after the jump counts on it.
  EXPECT_EQ(days.DayOf(Utc(2026, 3, 8, 7, 1)), day);
  // Every day of the year starts where the day before ends.
  for (std::int64_t d = days.DayOf(Utc(2026, 1, 1, 12)); d < days.DayOf(Utc(2027, 1, 1, 12)); ++d) {
    const std::int64_t start = days.StartOf(d);
    ASSERT_EQ(days.DayOf(start), d) << d;
    ASSERT_EQ(days.DayOf(start - 1), d - 1) << d;
  }
}

}  // namespace
