/*
 * Checks a spaced-repetition scheduler against fixed figures and against the order its answers
 * should keep. A card goes into Next with a rating, a time in milliseconds and a day number, and
 * comes back as a new card with its state, memory values and next due time; feeding that card back
 * in when it is due plays out a history. Other tests take the parts alone: the interval for a
 * stability, the chance of recall after some days, and the reading of the wanted retention from
 * text.
 */
#include "core/review/fsrs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::review::Card;
using core::review::CardState;
using core::review::kDayMs;
using core::review::kMinuteMs;
using core::review::Rating;
using core::review::Scheduler;
using core::review::SchedulerSettings;

// Answers from a new card, each when the one before said; returns each
// answer's interval in days (0 for a step).
std::vector<int> ScheduledDays(const Scheduler& scheduler, const std::vector<Rating>& ratings) {
  std::vector<int> days;
  Card card;
  // Ten hours into day 20,000, so steps of a few minutes do not cross into the next day and change
  // the day number.
  std::int64_t now = 20'000 * kDayMs + 10 * 60 * kMinuteMs;
  for (const Rating rating : ratings) {
    card = scheduler.Next(card, rating, now, now / kDayMs);
    days.push_back(card.scheduledDays);
    // A review card moves on by whole days, which keeps the time of day and raises the day number
    // by exactly its interval; a card on a step moves to its due time.
    now = card.state == CardState::kReview ? now + card.scheduledDays * kDayMs : card.dueMs;
  }
  return days;
}

// The FSRS authors' published vector: Good six times, Again twice, Good
// five times, from a new card, each at its due time.
TEST(FsrsTest, PublishedVectorOfTheAuthors) {
  const Rating g = Rating::kGood, a = Rating::kAgain;
  EXPECT_EQ(ScheduledDays(Scheduler(), {g, g, g, g, g, g, a, a, g, g, g, g, g}),
            (std::vector<int>{0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21}));
}

TEST(FsrsTest, NewCardsFirstAnswers) {
  // Values of the authors' reference with the program's settings.
  struct Case {
    Rating rating;
    CardState state;
    double stability, difficulty;
    std::int64_t waitMs;
    int days;
  } const cases[] = {
      {Rating::kAgain, CardState::kLearning, 0.212, 6.4133, 1 * kMinuteMs, 0},
      {Rating::kHard, CardState::kLearning, 1.2931, 5.11217071, 6 * kMinuteMs, 0},
      {Rating::kGood, CardState::kLearning, 2.3065, 2.11810397, 10 * kMinuteMs, 0},
      {Rating::kEasy, CardState::kReview, 8.2956, 1.0, 0, 8},
  };
  const Scheduler scheduler;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rating));
    const Card card = scheduler.Next(Card{}, c.rating, 1'000'000, 0);
    EXPECT_EQ(card.state, c.state);
    EXPECT_NEAR(card.stability, c.stability, 1e-8);
    EXPECT_NEAR(card.difficulty, c.difficulty, 1e-8);
    EXPECT_EQ(card.scheduledDays, c.days);
    // Easy skips the steps and goes straight to review, so its waitMs of 0 is not compared.
    if (c.state != CardState::kReview) {
      EXPECT_EQ(card.dueMs, 1'000'000 + c.waitMs);
    }
    EXPECT_EQ(card.reps, 1);
  }
}

TEST(FsrsTest, ReviewIntervalsKeepTheAnswersOrderAndLapsesCount) {
  const Scheduler scheduler;
  Card card = scheduler.Next(Card{}, Rating::kEasy, 0, 0);
  int last = 0;
  for (const Rating rating : {Rating::kHard, Rating::kGood, Rating::kEasy}) {
    // The same card is answered three ways, eight days on, the interval its first Easy gave; each
    // answer must earn a strictly longer interval than the one before.
    const Card next = scheduler.Next(card, rating, 8 * kDayMs, 8);
    EXPECT_EQ(next.state, CardState::kReview);
    EXPECT_GT(next.scheduledDays, last);
    last = next.scheduledDays;
  }
  const Card forgotten = scheduler.Next(card, Rating::kAgain, 8 * kDayMs, 8);
  EXPECT_EQ(forgotten.state, CardState::kRelearning);
  EXPECT_EQ(forgotten.lapses, 1);
  EXPECT_EQ(forgotten.dueMs, 8 * kDayMs + 10 * kMinuteMs);
  EXPECT_LT(forgotten.stability, card.stability);
  // Hard in relearning waits half as long again as its single step.
  EXPECT_EQ(scheduler.Next(forgotten, Rating::kHard, 8 * kDayMs, 8).dueMs, 8 * kDayMs + 15 * kMinuteMs);
}

TEST(FsrsTest, HigherRetentionShortensTheIntervalAndTheLongestIsKept) {
  SchedulerSettings high;
  high.retention = 0.97;
  SchedulerSettings low;
  low.retention = 0.70;
  EXPECT_LT(Scheduler(high).IntervalDays(100), Scheduler().IntervalDays(100));
  EXPECT_GT(Scheduler(low).IntervalDays(100), Scheduler().IntervalDays(100));
  EXPECT_EQ(Scheduler().IntervalDays(100), 100);  // 0.90 is the curve's own point
  // Intervals are held between 1 and 36,500 days, however small or large the stability.
  EXPECT_EQ(Scheduler().IntervalDays(0.01), 1);
  EXPECT_EQ(Scheduler().IntervalDays(1e9), 36'500);
}

TEST(FsrsTest, RetrievabilityIsNinetyPercentAfterOneStability) {
  const Scheduler scheduler;
  // The first argument is the days elapsed, the second the stability.
  EXPECT_NEAR(scheduler.Retrievability(10, 10), 0.9, 1e-8);
  EXPECT_NEAR(scheduler.Retrievability(0, 10), 1.0, 1e-8);
  EXPECT_GT(scheduler.Retrievability(5, 10), scheduler.Retrievability(20, 10));
}

TEST(FsrsTest, RetentionAsSetIniHoldsIt) {
  // Values from 0.70 to 0.97, both included, are taken; one out of range, or a text with a comma,
  // a space, a sign or a second leading zero, gives 0.9 instead.
  struct Case {
    const char16_t* text;
    double value;
  } const cases[] = {
      {u"0.9", 0.9},   {u"0.90", 0.9},  {u".85", 0.85}, {u"0.70", 0.70}, {u"0.97", 0.97}, {u"0.875", 0.875},
      {u"0.69", 0.9},  {u"0.98", 0.9},  {u"1", 0.9},    {u"", 0.9},      {u"0.", 0.9},    {u"0,85", 0.9},
      {u" 0.8", 0.9},  {u"0.8x", 0.9},  {u"00.8", 0.9}, {u"-0.8", 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    EXPECT_NEAR(core::review::RetentionOr(c.text), c.value, 1e-12);
  }
}

}  // namespace
