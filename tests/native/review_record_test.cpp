#include "core/review/review_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace core::review;

constexpr std::int64_t kHour = 3'600'000;
// 2026-12-01 04:00 JST, a learner's day start.
constexpr std::int64_t kDec1 = 1'796'065'200'000;

ReviewDays Japan() { return ReviewDays([](std::int64_t) { return 9 * kHour; }, 4); }

LogLine Line(const char* id, std::int64_t time, Rating rating, CardState state) { return {id, time, rating, state, 0}; }

TEST(ReviewRecordTest, AnswersADayCountOnTheLearnersDays) {
  const ReviewDays days = Japan();
  const std::int64_t day = days.DayOf(kDec1);
  ASSERT_EQ(days.StartOf(day), kDec1);
  const std::vector<LogLine> lines = {
      Line("r:a", kDec1 + 20 * kHour, Rating::kGood, CardState::kNew),   // 00:00 on the 2nd: the 1st's day
      Line("r:b", kDec1 - 1, Rating::kGood, CardState::kNew),            // 03:59: November's last day
      Line("r:a", kDec1, Rating::kAgain, CardState::kNew),
      Line("r:c", kDec1 + 24 * kHour, Rating::kGood, CardState::kNew),
  };
  EXPECT_EQ(AnswersByDay(lines, days), (std::vector<DayCount>{{day - 1, 1}, {day, 2}, {day + 1, 1}}));
}

TEST(ReviewRecordTest, TheStreakCountsBackFromTodayOrYesterday) {
  const std::vector<DayCount> byDay = {{10, 3}, {12, 1}, {13, 5}, {14, 2}};
  EXPECT_EQ(Streak(byDay, 14), 3);
  EXPECT_EQ(Streak(byDay, 15), 3) << "nothing yet today";
  EXPECT_EQ(Streak(byDay, 16), 0);
  EXPECT_EQ(Streak(byDay, 12), 1);
  EXPECT_EQ(Streak(byDay, 11), 1);
  EXPECT_EQ(Streak({}, 11), 0);
}

TEST(ReviewRecordTest, MonthsOfDaysAcrossYearsAndLeapDays) {
  struct Case {
    std::int64_t day;
    std::int32_t year, month;
  } const cases[] = {{0, 1970, 1}, {31, 1970, 2}, {-1, 1969, 12}, {11'016, 2000, 2}, {11'017, 2000, 3},
                     {20'818, 2026, 12}, {20'819, 2027, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(MonthOf(c.day).year, c.year);
    EXPECT_EQ(MonthOf(c.day).month, c.month);
  }
}

TEST(ReviewRecordTest, TrueRetentionCountsAnswersOnCardsInReviewByMonth) {
  const ReviewDays days = Japan();
  const std::int64_t today = days.DayOf(kDec1 + 5 * 24 * kHour);
  const std::vector<LogLine> lines = {
      Line("r:a", kDec1, Rating::kGood, CardState::kReview),
      Line("r:b", kDec1 + kHour, Rating::kAgain, CardState::kReview),
      Line("r:c", kDec1 + kHour, Rating::kHard, CardState::kReview),
      Line("r:d", kDec1 + kHour, Rating::kAgain, CardState::kLearning),  // not in review
      Line("r:e", kDec1 - 1, Rating::kEasy, CardState::kReview),         // November's
  };
  const auto months = RetentionByMonth(lines, days, today);
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months.back(), (MonthRetention{2026, 12, 2, 3}));
  EXPECT_EQ(months[11], (MonthRetention{2026, 11, 1, 1}));
  EXPECT_EQ(months.front(), (MonthRetention{2025, 12, 0, 0}));
}

TEST(ReviewRecordTest, CardsByStateAndDueAhead) {
  ReviewDeck deck({}, Japan());
  deck.Load({Line("r:learning", kDec1, Rating::kAgain, CardState::kNew),
             Line("r:young", kDec1, Rating::kEasy, CardState::kNew),
             Line("r:mature", kDec1 - 400 * 24 * kHour, Rating::kEasy, CardState::kNew),
             Line("r:mature", kDec1 - 380 * 24 * kHour, Rating::kEasy, CardState::kReview),
             Line("r:mature", kDec1 - 300 * 24 * kHour, Rating::kEasy, CardState::kReview)});
  ASSERT_GE(deck.Find("r:mature")->card.scheduledDays, kMatureDays);
  EXPECT_EQ(CountByState(deck), (StateCounts{1, 1, 1}));
  const auto due = DueByDay(deck, kDec1 + kHour);
  ASSERT_EQ(due.size(), 30u);
  // The learning card today; the young one in 8 days (Easy on a new card).
  EXPECT_EQ(due[0], 1u);
  EXPECT_EQ(due[8], 1u);
  std::size_t total = 0;
  for (const std::size_t n : due) total += n;
  EXPECT_EQ(total, 2u) << "the mature card is due beyond 30 days";
}

}  // namespace
