/*
 * Runs a review deck through loading a log, answering, taking back and previewing, and checks
 * which card comes next, when cards are due and what the counts say. Times are passed in rather
 * than read from a clock, and the Deck helper fixes the time zone and the hour a day starts, so
 * results repeat exactly. A log goes in through Load, or line by line through Clear, Take and
 * Finish. Answer then adds to that state and TakeBack undoes it, and the queries have to follow
 * both.
 */
#include "core/review/review_deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/review/interval_text.h"

namespace {

using core::review::CardState;
using core::review::kDayMs;
using core::review::kMinuteMs;
using core::review::LogLine;
using core::review::NextCard;
using core::review::Rating;
using core::review::ReviewDays;
using core::review::ReviewDeck;

constexpr std::int64_t kHour = 60 * kMinuteMs;
// Days start at 04:00 in Japan: 19:00 UTC.
constexpr std::int64_t kDay0 = 20'000 * kDayMs + 19 * kHour;

// With a fixed offset of 9 hours and days from 04:00, kDay0 is exactly the first millisecond of a
// day: kDay0 - 1 belongs to the day before. Tests of the day limits rely on this.
ReviewDeck Deck(std::vector<LogLine> lines = {}) {
  ReviewDeck deck({}, ReviewDays([](std::int64_t) { return 9 * kHour; }, 4));
  deck.Load(std::move(lines));
  return deck;
}

// The state is kNew even on a card's later lines, and the tests still expect kReview or kLearning
// after loading: the replay gets there from the ratings and times.
LogLine Line(const char* id, std::int64_t time, Rating rating) { return {id, time, rating, CardState::kNew, 0}; }

TEST(ReviewDeckTest, ReplaysEachCardsLinesInTimeOrder) {
  // The file's order is not the time order: the replay sorts.
  ReviewDeck deck = Deck({Line("r:一", kDay0 + 2 * kDayMs, Rating::kGood), Line("r:一", kDay0, Rating::kEasy),
                          Line("r:二", kDay0 + kHour, Rating::kAgain)});
  const auto* one = deck.Find("r:一");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->card.state, CardState::kReview);
  EXPECT_EQ(one->card.reps, 2);
  // The first answer is the Easy one, though it stands second in the list.
  EXPECT_EQ(one->firstMs, kDay0);
  // Due from the start of the day its interval ends on.
  EXPECT_EQ(one->dueMs, kDay0 + (2 + one->card.scheduledDays) * kDayMs);
  const auto* two = deck.Find("r:二");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->card.state, CardState::kLearning);
  // A learning step runs in minutes from the answer itself and is not moved to the start of a day.
  EXPECT_EQ(two->dueMs, kDay0 + kHour + kMinuteMs);
  EXPECT_EQ(deck.Find("r:三"), nullptr);
}

TEST(ReviewDeckTest, DueCardsFirstTheEarliestFirstThenNewOnesInOrder) {
  ReviewDeck deck = Deck({Line("r:遅", kDay0, Rating::kEasy), Line("r:早", kDay0 + kHour, Rating::kHard),
                          Line("r:早", kDay0 + 2 * kHour, Rating::kGood), Line("r:早", kDay0 + 3 * kHour, Rating::kGood)});
  // 早 is in the log already, so it must not be offered as new although it heads this list.
  const std::vector<std::string> fresh{"r:早", "r:新1", "r:新2"};
  // Far enough ahead for both cards to be overdue.
  const std::int64_t later = kDay0 + 400 * kDayMs;
  // 早 fell due first (an interval of days from a lower stability).
  ASSERT_LT(deck.Find("r:早")->dueMs, deck.Find("r:遅")->dueMs);
  EXPECT_EQ(deck.Next(later, fresh, 10).cardId, "r:早");
  EXPECT_EQ(deck.DueCount(later), 2u);
  // The answer moves 早's due time past later, which leaves 遅 as the one card due.
  deck.Answer("r:早", Rating::kGood, later, 3000);
  EXPECT_EQ(deck.Next(later, fresh, 10).cardId, "r:遅");
  deck.Answer("r:遅", Rating::kGood, later, 3000);
  // New cards: the set's order, the log's cards passed over.
  const NextCard next = deck.Next(later, fresh, 10);
  EXPECT_EQ(next.kind, NextCard::Kind::kNew);
  EXPECT_EQ(next.cardId, "r:新1");
  // Both reviewed cards are now scheduled ahead, so the 2 are the new cards, well under the day's
  // limit of 10.
  EXPECT_EQ(deck.LeftCount(later, fresh, 10), 2u);
}

TEST(ReviewDeckTest, LearningCardsComeBackWhenTheirMinutesAreUpOrEarlyWhenNothingElseIsLeft) {
  ReviewDeck deck = Deck();
  const std::vector<std::string> fresh{"r:一", "r:二"};
  const std::int64_t now = kDay0 + kHour;
  EXPECT_EQ(deck.Next(now, fresh, 10).cardId, "r:一");
  deck.Answer("r:一", Rating::kGood, now, 1000);  // 10 minutes
  // 一 is not due before +10, and a new card goes ahead of a learning card shown early.
  EXPECT_EQ(deck.Next(now + kMinuteMs, fresh, 10).cardId, "r:二");
  // Due at +2, the very moment of the next call: a card due exactly now counts as due.
  deck.Answer("r:二", Rating::kAgain, now + kMinuteMs, 1000);  // 1 minute
  // 二 is due first; then 一 when its minutes are up.
  EXPECT_EQ(deck.Next(now + 2 * kMinuteMs, fresh, 10).cardId, "r:二");
  deck.Answer("r:二", Rating::kGood, now + 2 * kMinuteMs, 1000);  // 10 minutes: due at +12
  // Nothing due, no new card left: the first within 20 minutes comes early.
  EXPECT_EQ(deck.Next(now + 3 * kMinuteMs, fresh, 10).cardId, "r:一");
  deck.Answer("r:一", Rating::kGood, now + 3 * kMinuteMs, 1000);  // graduates: days away
  // At +3, 二 is 9 minutes from its due time of +12, inside the 20 minutes, so it comes early as
  // well.
  EXPECT_EQ(deck.Next(now + 3 * kMinuteMs, fresh, 10).cardId, "r:二");
  deck.Answer("r:二", Rating::kGood, now + 3 * kMinuteMs, 1000);
  EXPECT_EQ(deck.Next(now + 3 * kMinuteMs, fresh, 10).kind, NextCard::Kind::kNone);
  // Both cards have left their learning steps, so the deck has nothing to show until the earlier
  // of the two due times.
  EXPECT_EQ(deck.NextDueMs(), std::min(deck.Find("r:一")->dueMs, deck.Find("r:二")->dueMs));
  EXPECT_EQ(deck.LeftCount(now + 3 * kMinuteMs, fresh, 10), 0u);
}

TEST(ReviewDeckTest, ALearningCardMoreThanTwentyMinutesAwayWaits) {
  ReviewDeck deck = Deck({Line("r:一", kDay0 + kHour, Rating::kAgain), Line("r:一", kDay0 + kHour + kMinuteMs, Rating::kAgain)});
  // The card is due 6 minutes after this answer and nothing else is left, so the next call, at the
  // same instant, already gets it back.
  deck.Answer("r:一", Rating::kHard, kDay0 + 2 * kHour, 0);  // 6 minutes
  EXPECT_EQ(deck.Next(kDay0 + 2 * kHour, {}, 10).cardId, "r:一");
  // A review card is never early, nor a step further than 20 minutes away.
  ReviewDeck review = Deck({Line("r:二", kDay0, Rating::kEasy)});
  const std::int64_t due = review.Find("r:二")->dueMs;
  // One minute is well inside the 20 allowed to learning cards, yet it gives nothing here.
  // LeftCount below has to agree: 0 a minute before, 1 at the due time.
  EXPECT_EQ(review.Next(due - kMinuteMs, {}, 10).kind, NextCard::Kind::kNone);
  EXPECT_EQ(review.Next(due, {}, 10).cardId, "r:二");
  EXPECT_EQ(review.LeftCount(due - kMinuteMs, {}, 10), 0u);
  EXPECT_EQ(review.LeftCount(due, {}, 10), 1u);
}

TEST(ReviewDeckTest, NewCardsAtMostSoManyADayCountedFromTheLogsFirstAnswers) {
  std::vector<std::string> fresh;
  for (int i = 0; i < 30; ++i) fresh.push_back("r:" + std::to_string(i));
  // Three cards met for the first time today (from 04:00), one yesterday
  // and again today.
  ReviewDeck deck = Deck({Line("r:0", kDay0 - kHour, Rating::kEasy), Line("r:0", kDay0 + kHour, Rating::kGood),
                          Line("r:1", kDay0 + kHour, Rating::kEasy),
                          Line("r:2", kDay0 + kHour, Rating::kEasy), Line("r:3", kDay0 + 2 * kHour, Rating::kEasy)});
  const std::int64_t now = kDay0 + 3 * kHour;
  // r:1, r:2 and r:3 were first met today, so 5 - 3 = 2. r:0 was first met an hour before the day
  // began, and its second answer today uses up no place.
  EXPECT_EQ(deck.NewLeft(now, fresh, 5), 2u);
  EXPECT_EQ(deck.NewLeft(now, fresh, 3), 0u);
  // Three cards are already past a limit of 0: the count stops at 0 instead of going below it.
  EXPECT_EQ(deck.NewLeft(now, fresh, 0), 0u);
  for (int i = 0; i < 2; ++i) {
    const NextCard next = deck.Next(now, fresh, 5);
    ASSERT_EQ(next.kind, NextCard::Kind::kNew);
    // r:0 to r:3 are in the log, so the new ones start at r:4, then r:5.
    EXPECT_EQ(next.cardId, "r:" + std::to_string(4 + i));
    deck.Answer(next.cardId, Rating::kEasy, now, 0);
  }
  // 3 + 2 answers fill the limit of 5, so nothing comes although r:6 to r:29 are still new.
  EXPECT_EQ(deck.Next(now, fresh, 5).kind, NextCard::Kind::kNone);
  // The next day (from 04:00) has its own five.
  EXPECT_EQ(deck.NewLeft(kDay0 + kDayMs, fresh, 5), 5u);
  // The last millisecond before 04:00 still belongs to the full day.
  EXPECT_EQ(deck.NewLeft(kDay0 + kDayMs - 1, fresh, 5), 0u);
  // A set with fewer cards than the day allows.
  EXPECT_EQ(deck.NewLeft(kDay0 + kDayMs, {"r:0", "r:new"}, 5), 1u);
}

TEST(ReviewDeckTest, TakingAnswersBackLeavesEachCardAsBefore) {
  ReviewDeck deck = Deck({Line("r:一", kDay0, Rating::kGood), Line("r:一", kDay0 + 10 * kMinuteMs, Rating::kGood)});
  // A copy, not the pointer: the answers below change the deck's own entry, and the end of the
  // test needs the old values.
  const auto loaded = *deck.Find("r:一");
  const std::int64_t now = kDay0 + 3 * kDayMs;
  const LogLine line = deck.Answer("r:一", Rating::kAgain, now, 2500);
  // The line records the state the card was answered in, not the one it moved to: kReview here,
  // while the card itself is now kRelearning.
  EXPECT_EQ(line.state, CardState::kReview);
  EXPECT_EQ(line.durationMs, 2500);
  const auto relearning = *deck.Find("r:一");
  EXPECT_EQ(relearning.card.state, CardState::kRelearning);
  deck.Answer("r:一", Rating::kGood, now + 10 * kMinuteMs, 0);
  deck.Answer("r:二", Rating::kGood, now + 11 * kMinuteMs, 0);
  // Back one answer at a time, the latest first.
  EXPECT_EQ(deck.TakeBack(), "r:二");
  EXPECT_EQ(deck.Find("r:二"), nullptr);
  // 二 was first met by the answer just taken back, so its place among the day's new cards is free
  // again: with a limit of 1, one is left.
  EXPECT_EQ(deck.NewLeft(now, {"r:二"}, 1), 1u);
  EXPECT_EQ(deck.TakeBack(), "r:一");
  EXPECT_EQ(deck.Find("r:一")->card.state, CardState::kRelearning);
  EXPECT_EQ(deck.Find("r:一")->dueMs, relearning.dueMs);
  EXPECT_EQ(deck.TakeBack(), "r:一");
  const auto after = *deck.Find("r:一");
  EXPECT_EQ(after.card.state, loaded.card.state);
  // Compared exactly, without a tolerance: taking back has to restore the very same number.
  EXPECT_EQ(after.card.stability, loaded.card.stability);
  EXPECT_EQ(after.dueMs, loaded.dueMs);
  // The loaded log's answers are not the session's to take back.
  EXPECT_EQ(deck.TakeBack(), std::nullopt);
  // With nothing to take back, the call leaves the card and its two loaded answers alone.
  EXPECT_EQ(deck.Find("r:一")->card.reps, 2);
}

TEST(ReviewDeckTest, ReplayingTheLogEqualsAnsweringTheSame) {
  // The replay works out only each card's last interval; answering one by
  // one works out every one. Both must agree, card by card.
  const Rating ratings[] = {Rating::kGood, Rating::kAgain, Rating::kHard, Rating::kGood, Rating::kEasy,
                            Rating::kAgain, Rating::kGood, Rating::kGood, Rating::kHard, Rating::kEasy};
  ReviewDeck answered = Deck();
  std::vector<LogLine> lines;
  std::int64_t now = kDay0;
  for (int i = 0; i < 200; ++i) {
    const std::string id = "r:" + std::to_string(i % 7);
    // Answer returns the line for the log, so the replay below gets just what the answers
    // produced. The index mixes the ratings per card: r:0 gets entries 0, 1, 2 and 4 at i = 0, 7,
    // 14 and 21, that is Good, Again, Hard and Easy.
    lines.push_back(answered.Answer(id, ratings[(i * 7 + i / 3) % 10], now, 1000));
    // Seven cards take turns, so one card's answers lie seven steps apart: two rounds of 11
    // minutes, 5 hours and 3 days, plus one step more. That is between 6 days 10:33 and 9 days
    // 10:22 hours.
    now += (i % 3 == 0 ? 11 * kMinuteMs : i % 3 == 1 ? 5 * kHour : 3 * kDayMs);
  }
  const ReviewDeck replayed = Deck(lines);
  // Equal sizes make the loop over the answered cards enough: the replay can't hold an extra one.
  ASSERT_EQ(replayed.Cards().size(), answered.Cards().size());
  for (const auto& [id, progress] : answered.Cards()) {
    SCOPED_TRACE(id);
    const auto* again = replayed.Find(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->card.state, progress.card.state);
    EXPECT_EQ(again->card.stability, progress.card.stability);
    EXPECT_EQ(again->card.difficulty, progress.card.difficulty);
    EXPECT_EQ(again->card.scheduledDays, progress.card.scheduledDays);
    EXPECT_EQ(again->dueMs, progress.dueMs);
    EXPECT_EQ(again->firstMs, progress.firstMs);
  }
}

TEST(ReviewDeckTest, TakingTheLinesAsTheyAreReadEqualsLoadingThemSortedUnlessACardsOwnGoBack) {
  const std::vector<LogLine> lines{Line("r:一", kDay0, Rating::kGood), Line("r:二", kDay0 + 3 * kHour, Rating::kEasy),
                                   // Another card's line before: each card's own are still in order.
                                   Line("r:一", kDay0 + 2 * kHour, Rating::kGood),
                                   Line("r:一", kDay0 + 2 * kDayMs, Rating::kHard)};
  const ReviewDeck sorted = Deck(lines);
  ReviewDeck taken = Deck();
  taken.Clear();
  // Lines go in one at a time between Clear and Finish, in the order of the list, with no sorting
  // here.
  for (const LogLine& line : lines) taken.Take({line.cardId, line.timeMs, line.rating, line.state, line.durationMs});
  // True although the list steps back from 二 at 3 hours to 一 at 2 hours: only the order within one
  // card matters.
  EXPECT_TRUE(taken.Finish());
  for (const char* id : {"r:一", "r:二"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(taken.Find(id)->card.stability, sorted.Find(id)->card.stability);
    EXPECT_EQ(taken.Find(id)->dueMs, sorted.Find(id)->dueMs);
    EXPECT_EQ(taken.Find(id)->firstMs, sorted.Find(id)->firstMs);
  }
  EXPECT_EQ(taken.AnswersByDay(), sorted.AnswersByDay());
  // 一's last line before its second: the deck says so, to be loaded sorted.
  taken.Clear();
  // 一 alone, at 0, then 2 days, then back to 2 hours.
  for (const std::size_t i : {0, 3, 2}) {
    taken.Take({lines[i].cardId, lines[i].timeMs, lines[i].rating, lines[i].state, lines[i].durationMs});
  }
  EXPECT_FALSE(taken.Finish());
}

TEST(ReviewDeckTest, AnswersADayFollowTheAnswersAndTheirTakingBack) {
  ReviewDeck deck = Deck({Line("r:一", kDay0, Rating::kEasy)});
  const std::int64_t day = deck.Days().DayOf(kDay0);
  using Counts = std::vector<core::review::DayCount>;
  // After the day come its answers and then its lapses; the Again below, given to a card in
  // review, raises both.
  ASSERT_EQ(deck.AnswersByDay(), (Counts{{day, 1, 0, 0}}));
  const std::int64_t later = kDay0 + 30 * kDayMs;
  deck.Answer("r:一", Rating::kAgain, later, 0);  // in review: a lapse
  deck.Answer("r:二", Rating::kGood, later + kHour, 0);
  deck.Answer("r:一", Rating::kGood, later + 2 * kHour, 0);
  // The 29 days between have no answers and so no entries.
  EXPECT_EQ(deck.AnswersByDay(), (Counts{{day, 1, 0, 0}, {day + 30, 3, 1, 0}}));
  deck.TakeBack();
  deck.TakeBack();
  // The two latest answers, both Good, are gone; the Again and its lapse stay.
  EXPECT_EQ(deck.AnswersByDay(), (Counts{{day, 1, 0, 0}, {day + 30, 1, 1, 0}}));
  deck.TakeBack();
  // Once its last answer is taken back, the day disappears from the list rather than staying with
  // zeros.
  EXPECT_EQ(deck.AnswersByDay(), (Counts{{day, 1, 0, 0}}));
}

TEST(ReviewDeckTest, ChoicesShowMinutesHoursAndDays) {
  using core::review::IntervalAmount;
  using core::review::IntervalUnit;
  using core::review::WaitAmount;
  EXPECT_EQ(WaitAmount(10 * kMinuteMs), (IntervalAmount{10, IntervalUnit::kMinutes}));
  // No wait at all still shows as 1 minute.
  EXPECT_EQ(WaitAmount(0), (IntervalAmount{1, IntervalUnit::kMinutes}));
  EXPECT_EQ(WaitAmount(59 * kMinuteMs), (IntervalAmount{59, IntervalUnit::kMinutes}));
  EXPECT_EQ(WaitAmount(60 * kMinuteMs), (IntervalAmount{1, IntervalUnit::kHours}));
  EXPECT_EQ(WaitAmount(90 * kMinuteMs), (IntervalAmount{2, IntervalUnit::kHours}));
  // Hours round to the nearest, as 90 minutes to 2 above, but this stops at 23 where rounding
  // would give 24: a whole day is shown in days.
  EXPECT_EQ(WaitAmount(23 * kHour + 59 * kMinuteMs), (IntervalAmount{23, IntervalUnit::kHours}));
  EXPECT_EQ(WaitAmount(kDayMs), (IntervalAmount{1, IntervalUnit::kDays}));
  EXPECT_EQ(WaitAmount(3 * kDayMs + kHour), (IntervalAmount{3, IntervalUnit::kDays}));

  // Preview works on a const deck: it shows what each rating would lead to without answering.
  const ReviewDeck deck = Deck({Line("r:一", kDay0, Rating::kEasy)});
  const std::int64_t now = deck.Find("r:一")->dueMs;
  const auto outcomes = deck.Preview("r:一", now);
  // Outcomes stand in rating order, Again first and Easy last. Again sends a review card to a step
  // of 10 minutes; the other three show the days the card was given.
  EXPECT_EQ(core::review::OutcomeAmount(outcomes[0], now), (IntervalAmount{10, IntervalUnit::kMinutes}));
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(core::review::OutcomeAmount(outcomes[i], now),
              (IntervalAmount{outcomes[i].card.scheduledDays, IntervalUnit::kDays}));
  }
  // A new card: 1, 6 and 10 minutes, and Easy's days.
  const auto fresh = deck.Preview("r:二", now);
  EXPECT_EQ(core::review::OutcomeAmount(fresh[1], now), (IntervalAmount{6, IntervalUnit::kMinutes}));
  EXPECT_EQ(core::review::OutcomeAmount(fresh[3], now), (IntervalAmount{8, IntervalUnit::kDays}));
}

}  // namespace
