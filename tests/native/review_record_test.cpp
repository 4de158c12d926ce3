/*
 * Checks the figures drawn from a learner's answers: reviews per day, streak, retention by month,
 * cards by state and cards due ahead. Log lines are loaded into a ReviewDeck whose ReviewDays is
 * fixed to Japan with days starting at 04:00, and MakeReviewRecord turns the deck and a given
 * "now" into one ReviewRecord. The tests in the namespace parts call the functions for the single
 * figures directly, on the deck or on its AnswersByDay. Time comes in as a number throughout, so
 * no result depends on the clock or time zone of the machine.
 */
#include "core/review/review_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::review::CardState;
using core::review::DateOfDay;
using core::review::kDayMs;
using core::review::kMatureDays;
using core::review::kMinuteMs;
using core::review::kRecordDays;
using core::review::kRecordMonths;
using core::review::LogLine;
using core::review::MakeReviewRecord;
using core::review::Rating;
using core::review::ReviewDays;
using core::review::ReviewDeck;
using core::review::ReviewRecord;

constexpr std::int64_t kHour = 60 * kMinuteMs;
// The learner's day of 2024-10-04 (a Friday) in Japan starts at 04:00 JST,
// 19:00 UTC the day before.
constexpr std::int64_t kToday = 20'000;
// Four o'clock less the 9 hours Japan is ahead of UTC leaves −5 hours, so day 20'000 starts at
// 1'727'982'000'000.
constexpr std::int64_t StartOf(std::int64_t day) { return day * kDayMs - 5 * kHour; }
// Noon of today, where the tests stand.
constexpr std::int64_t kNow = StartOf(kToday) + 8 * kHour;

// The function given to ReviewDays answers 9 hours for every instant, and the 4 is the hour a day
// starts. Lines may be handed over in any order of time; several tests list the newest first.
ReviewDeck Deck(std::vector<LogLine> lines) {
  ReviewDeck deck({}, ReviewDays([](std::int64_t) { return 9 * kHour; }, 4));
  deck.Load(std::move(lines));
  return deck;
}

// The defaults do for tests that only count answers. A test of retention has to pass the state, as
// answers on new cards are left out there.
LogLine Line(std::string id, std::int64_t time, Rating rating = Rating::kGood, CardState state = CardState::kNew) {
  return {std::move(id), time, rating, state, 0};
}

ReviewRecord Record(std::vector<LogLine> lines, std::int64_t now = kNow, std::size_t skipped = 0) {
  return MakeReviewRecord(Deck(std::move(lines)), now, skipped);
}

// Day 0 is 1970-01-01 and earlier days are negative, so the division into years must round down,
// not towards zero. 2000 is a leap year although it divides by 100, and −719'468 reaches back to
// the year 0.
TEST(ReviewRecordTest, DatesOfTheLearnersDays) {
  struct Case {
    std::int64_t day;
    std::int32_t year, month, date;
  } const cases[] = {{0, 1970, 1, 1},        {-1, 1969, 12, 31},     {11'016, 2000, 2, 29},  {19'782, 2024, 2, 29},
                     {19'783, 2024, 3, 1},   {20'000, 2024, 10, 4},  {20'089, 2025, 1, 1},   {-719'468, 0, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const auto date = DateOfDay(c.day);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.date);
  }
}

TEST(ReviewRecordTest, AnAnswerCountsOnTheDayThatStartedAtFourInTheMorning) {
  struct Case {
    const char* label;
    std::int64_t time;
    std::size_t daysBack;
  } const cases[] = {
      {"04:00 today", StartOf(kToday), 0},
      {"03:59 today: yesterday's evening", StartOf(kToday) - kMinuteMs, 1},
      {"midnight before today", StartOf(kToday) - 4 * kHour, 1},
      {"04:00 yesterday", StartOf(kToday - 1), 1},
      {"03:59 yesterday", StartOf(kToday - 1) - 1, 2},
      {"the first day shown", StartOf(kToday - static_cast<std::int64_t>(kRecordDays) + 1), kRecordDays - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ReviewRecord record = Record({Line("r:一", c.time), Line("r:二", c.time)});
    EXPECT_EQ(record.today, kToday);
    // The days run from the oldest to today in the last place, so an answer one day back is at
    // kRecordDays − 2. The total below shows that no other day counted it too.
    EXPECT_EQ(record.reviews[kRecordDays - 1 - c.daysBack], 2);
    std::int32_t total = 0;
    for (const std::int32_t count : record.reviews) total += count;
    EXPECT_EQ(total, 2);
  }
  // Older than the map: not drawn, not counted.
  const ReviewRecord old = Record({Line("r:一", StartOf(kToday - static_cast<std::int64_t>(kRecordDays)))});
  for (const std::int32_t count : old.reviews) EXPECT_EQ(count, 0);
  EXPECT_EQ(old.reviewsInYear, 0);
  // A year is 365 days, today among them.
  EXPECT_EQ(Record({Line("r:一", StartOf(kToday - 364)), Line("r:二", StartOf(kToday - 365))}).reviewsInYear, 1);
  EXPECT_EQ(Record({}).todayWeekday, 5);  // Friday
}

TEST(ReviewRecordTest, RetentionCountsAnswersOnCardsInReviewByMonthWithTheDaysStartingAtFour) {
  // 2024-10-01 is day 19'997; its learner's day starts at 04:00.
  const std::int64_t october = StartOf(19'997);
  // Any rating but Again passes: October has Good, Hard and Easy against one Again, so 3 of 4. The
  // month is that of the learner's day, which is why 03:30 on the first of October still belongs
  // to September.
  const ReviewRecord record = Record({
      Line("r:一", october, Rating::kGood, CardState::kReview),
      Line("r:二", october + kHour, Rating::kAgain, CardState::kReview),
      Line("r:三", october + 2 * kHour, Rating::kHard, CardState::kReview),
      Line("r:四", october + 3 * kHour, Rating::kEasy, CardState::kReview),
      // Not in review before the answer: no part of the retention.
      Line("r:五", october + 4 * kHour, Rating::kAgain, CardState::kLearning),
      Line("r:六", october + 4 * kHour, Rating::kGood, CardState::kNew),
      Line("r:七", october + 4 * kHour, Rating::kGood, CardState::kRelearning),
      // 03:30 on the first: September's last day still.
      Line("r:八", october - 30 * kMinuteMs, Rating::kAgain, CardState::kReview),
      Line("r:九", october - 40 * kMinuteMs, Rating::kGood, CardState::kReview),
      // A year ago: the first month shown, October 2023.
      Line("r:十", StartOf(19'631), Rating::kGood, CardState::kReview),
      // September 2023: older than the months shown.
      Line("r:百", StartOf(19'631) - kHour, Rating::kAgain, CardState::kReview),
  });
  const auto& months = record.months;
  const auto& october2024 = months[kRecordMonths - 1];
  EXPECT_EQ(october2024.year, 2024);
  EXPECT_EQ(october2024.month, 10);
  EXPECT_EQ(october2024.answers, 4);
  EXPECT_EQ(october2024.passed, 3);
  const auto& september = months[kRecordMonths - 2];
  EXPECT_EQ(september.month, 9);
  EXPECT_EQ(september.answers, 2);
  EXPECT_EQ(september.passed, 1);
  EXPECT_EQ(months[0].year, 2023);
  EXPECT_EQ(months[0].month, 10);
  EXPECT_EQ(months[0].answers, 1);
  EXPECT_EQ(months[0].passed, 1);
  std::int32_t all = 0;
  for (const auto& month : months) all += month.answers;
  // Of the eleven lines, three are on cards not in review and one is too old, which leaves 4 + 2 +
  // 1 = 7.
  EXPECT_EQ(all, 7);
  // The months run on across the year's end.
  EXPECT_EQ(months[2].year, 2023);
  EXPECT_EQ(months[2].month, 12);
  EXPECT_EQ(months[3].year, 2024);
  EXPECT_EQ(months[3].month, 1);
}

TEST(ReviewRecordTest, TheStreakEndsTodayOrYesterdayWhenNothingWasAnsweredToday) {
  struct Case {
    const char* label;
    std::vector<std::int64_t> daysBack;
    std::int32_t streak;
  } const cases[] = {
      {"nothing", {}, 0},
      {"today only", {0}, 1},
      {"three days to today", {0, 1, 2}, 3},
      {"three days to yesterday, none yet today", {1, 2, 3}, 3},
      {"broken the day before yesterday", {0, 1, 3, 4, 5}, 2},
      {"none yesterday", {0, 2, 3}, 1},
      {"none today nor yesterday", {2, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<LogLine> lines;
    for (const std::int64_t back : c.daysBack) {
      // Two answers a day, the later at 03:00 the next morning.
      lines.push_back(Line("r:一", StartOf(kToday - back) + kHour));
      // 03:00 is an hour before the next day starts, so this answer belongs to the same day as the
      // first and must not lengthen the streak. For today it is left out, since it would lie after
      // kNow.
      if (back > 0) lines.push_back(Line("r:二", StartOf(kToday - back + 1) - kHour));
    }
    EXPECT_EQ(Record(lines).streak, c.streak);
  }
  std::vector<LogLine> everyDay;
  for (std::int64_t back = 0; back < 500; ++back) everyDay.push_back(Line("r:一", StartOf(kToday - back) + kHour));
  // A line the clock put in the future breaks nothing.
  everyDay.push_back(Line("r:二", StartOf(kToday + 3)));
  // The count has to begin at today and not at the newest line, which is three days ahead with a
  // gap between. 500 also shows that the streak does not stop at a year.
  EXPECT_EQ(Record(everyDay).streak, 500);
}

TEST(ReviewRecordTest, CardsByStateMatureAtTwentyOneDays) {
  // A card answered Easy, then Good after `gap` days: its interval grows
  // with the gap. The gaps that leave 20 and 21 days are looked for.
  std::vector<LogLine> lines;
  ReviewDeck probe = Deck({});
  // −1 stands for "not found yet", and only the first gap that fits is kept. Searching spares the
  // test from fixed intervals, which would break with each change to the scheduler.
  std::int64_t gapFor20 = -1, gapFor21 = -1;
  for (std::int64_t gap = 1; gap < 40; ++gap) {
    // Both answers are Good, the default of Line. The first lies 60 days back, so even the longest
    // gap of 39 days leaves the second in the past.
    probe = Deck({Line("r:一", StartOf(kToday - 60)), Line("r:一", StartOf(kToday - 60 + gap))});
    const std::int32_t interval = probe.Find("r:一")->card.scheduledDays;
    if (interval == kMatureDays - 1 && gapFor20 < 0) gapFor20 = gap;
    if (interval == kMatureDays && gapFor21 < 0) gapFor21 = gap;
  }
  ASSERT_GE(gapFor20, 0) << "no history gives an interval of 20 days";
  ASSERT_GE(gapFor21, 0) << "no history gives an interval of 21 days";
  const std::int64_t start = StartOf(kToday - 60);
  // The gaps were found with the card r:一, so they carry over to these cards only as long as an
  // interval depends on the answers and not on the id.
  const ReviewRecord record = Record({
      Line("r:二十", start), Line("r:二十", start + gapFor20 * kDayMs),
      Line("r:二十一", start), Line("r:二十一", start + gapFor21 * kDayMs),
      // A card in learning, and one that lapsed: relearning.
      Line("r:学", StartOf(kToday) + kHour, Rating::kAgain),
      Line("r:忘", start, Rating::kEasy), Line("r:忘", StartOf(kToday), Rating::kAgain),
  });
  // Relearning is counted together with learning, hence two. An interval of 20 days is still young
  // and one of 21 is already mature.
  EXPECT_EQ(record.learning, 2);
  EXPECT_EQ(record.young, 1);
  EXPECT_EQ(record.mature, 1);
}

TEST(ReviewRecordTest, DueCardsOnEachOfTheNextThirtyDaysTheOverdueToday) {
  const std::vector<LogLine> lines{
      Line("r:遅", StartOf(kToday - 200), Rating::kEasy),  // long overdue
      Line("r:学", kNow - kHour, Rating::kAgain),         // a learning step
      Line("r:新", kNow - kHour, Rating::kEasy),
      Line("r:先", StartOf(kToday - 1), Rating::kEasy),
      // Easy three times: due beyond the thirty days.
      Line("r:遠", StartOf(kToday - 20), Rating::kEasy),
      Line("r:遠", StartOf(kToday - 10), Rating::kEasy),
      Line("r:遠", StartOf(kToday), Rating::kEasy),
  };
  const ReviewDeck deck = Deck(lines);
  const ReviewRecord record = MakeReviewRecord(deck, kNow, 3);
  EXPECT_EQ(record.skipped, 3u);
  // The due day is asked of the deck, counted from today, so the test checks how cards are spread
  // over the days and not which intervals the scheduler picks.
  const auto dayOf = [&](const char* id) { return deck.Days().DayOf(deck.Find(id)->dueMs) - kToday; };
  ASSERT_LT(dayOf("r:遅"), 0);
  ASSERT_GT(dayOf("r:新"), 0);
  ASSERT_LT(dayOf("r:先"), 30);
  ASSERT_NE(dayOf("r:新"), dayOf("r:先"));
  ASSERT_GE(dayOf("r:遠"), 30);
  std::array<std::int32_t, core::review::kRecordDueDays> expected{};
  // The overdue r:遅 and the learning step of r:学 both fall on today. r:遠 is in no place at all,
  // which comparing the whole array proves.
  expected[0] = 2;
  ++expected[static_cast<std::size_t>(dayOf("r:新"))];
  ++expected[static_cast<std::size_t>(dayOf("r:先"))];
  EXPECT_EQ(record.due, expected);
}

// The parts the record is made of, each on its own.
namespace parts {

using namespace core::review;

constexpr std::int64_t kHour = 3'600'000;
// 2026-12-01 04:00 JST, a learner's day start.
constexpr std::int64_t kDec1 = 1'796'065'200'000;

ReviewDays Japan() { return ReviewDays([](std::int64_t) { return 9 * kHour; }, 4); }

// Hides the outer Line inside this namespace, so calls here must give the rating and the state.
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
  ReviewDeck deck({}, days);
  deck.Load(lines);
  // The lines went in out of order, yet the days come out ascending, each once. Midnight on the
  // 2nd is 20 hours into the day of the 1st, which therefore has two.
  EXPECT_EQ(deck.AnswersByDay(), (std::vector<DayCount>{{day - 1, 1}, {day, 2}, {day + 1, 1}}));
}

// Day 11 is missing, so from 14 the run is 14, 13, 12. On day 15 it may start from yesterday, but
// on 16 two days are empty and it is 0. Asked for day 12, the later days 13 and 14 play no part;
// asked for 11, only day 10 counts.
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
  ReviewDeck deck({}, days);
  deck.Load(lines);
  const auto months = RetentionByMonth(deck.AnswersByDay(), today);
  ASSERT_EQ(months.size(), 13u);
  // The fields are year, month, passed, answers: December has Good and Hard passed out of three.
  // Months without answers stay in the list as zeros, so there are always 13, from the same month
  // a year earlier.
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
  // Unlike the test of the whole record, this one fixes the interval itself, so a change to what
  // Easy gives a new card shows here.
  EXPECT_EQ(due[8], 1u);
  std::size_t total = 0;
  // An overdue card would be counted today, so a total of 2 means that the mature card is neither
  // overdue nor due within the 30 days.
  for (const std::size_t n : due) total += n;
  EXPECT_EQ(total, 2u) << "the mature card is due beyond 30 days";
}

}  // namespace parts

}  // namespace
