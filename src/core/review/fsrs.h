// The FSRS-6 scheduler: a card's memory state (stability, difficulty), its
// learning steps and its next interval after an answer, with the 21 default
// weights, no fuzz and same-day (short-term) stability. Times are UTC
// milliseconds; days are the learner's local days (review_day.h), counted
// by the caller and handed in, so the rule has no clock and no zone in it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace core::review {

enum class Rating : std::uint8_t { kAgain = 1, kHard = 2, kGood = 3, kEasy = 4 };
// As the log writes them (review_state): the state before an answer.
enum class CardState : std::uint8_t { kNew = 0, kLearning = 1, kReview = 2, kRelearning = 3 };

inline constexpr std::int64_t kMinuteMs = 60'000;
inline constexpr std::int64_t kDayMs = 86'400'000;

struct SchedulerSettings {
  // The weights published with FSRS-6, trained on many learners' reviews.
  std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                           0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                           1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
  double retention = 0.90;  // 0.70 to 0.97
  std::int32_t maximumDays = 36'500;
};

inline constexpr double kRetentionLowest = 0.70;
inline constexpr double kRetentionHighest = 0.97;

// [Review] Retention as set.ini holds it: a decimal fraction ("0.9",
// "0.85", ".93"); the default 0.90 for anything else or out of range.
double RetentionOr(std::u16string_view text);

struct Card {
  CardState state = CardState::kNew;
  // The learning or relearning step the card is at (0 first); 0 in review.
  std::uint8_t step = 0;
  double stability = 0;
  double difficulty = 0;
  // The local day and UTC time of the last answer (nothing before the first).
  std::int64_t lastDay = 0;
  std::int64_t lastReviewMs = 0;
  // In review: the days from the last answer's day to the day it is due.
  // In a step: 0, and dueMs says when.
  std::int32_t scheduledDays = 0;
  // In a step: the UTC time the step's minutes are up. In review, left to
  // the caller, which knows when its days start (review_day.h).
  std::int64_t dueMs = 0;
  std::int32_t reps = 0;
  std::int32_t lapses = 0;
};

// The step lengths, in minutes: learning 1 and 10, relearning 10.
inline constexpr std::array<std::int32_t, 2> kLearningStepsMinutes{1, 10};
inline constexpr std::array<std::int32_t, 1> kRelearningStepsMinutes{10};

class Scheduler {
 public:
  explicit Scheduler(const SchedulerSettings& settings = {});

  // The card after `rating` at `nowMs`, on local day `today`. A card in
  // review gets scheduledDays; the caller turns that into its due time.
  Card Next(const Card& card, Rating rating, std::int64_t nowMs, std::int64_t today) const;
  // The same without the interval (scheduledDays 0): the memory state and
  // step, all a replay needs of every answer but a card's last.
  Card Replay(const Card& card, Rating rating, std::int64_t nowMs, std::int64_t today) const;

  // The probability of recalling a card of `stability` after `days`.
  double Retrievability(double days, double stability) const;
  // Whole days until retrievability falls to the desired retention, from 1
  // to the longest interval.
  std::int32_t IntervalDays(double stability) const;

 private:
  Card Advance(const Card& card, Rating rating, std::int64_t nowMs, std::int64_t today, bool interval) const;
  double InitialDifficulty(Rating rating) const;
  double NextDifficulty(double difficulty, Rating rating) const;
  double MemoryAfter(const Card& card, Rating rating, std::int64_t days, double* difficulty) const;

  SchedulerSettings settings_;
  double decay_;
  double factor_;
  double intervalFactor_;
  // Where difficulty is drawn back to: an easy first answer's, unclamped.
  double easyDifficulty_;
  // The weights' exponentials every answer needs, worked out once: a
  // recalled card's growth factor, a lapse's cap on its stability, and a
  // same-day answer's change for each rating.
  double recallGrowth_;
  double lapseCap_;
  std::array<double, 4> sameDay_;
};

}  // namespace core::review
