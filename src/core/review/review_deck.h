// The cards the log knows, each the replay of its lines in time order, and
// the review's queue over them: the cards due, the one that fell due first
// first; then new cards from the study set, at most so many a day; cards in
// a learning step back when their minutes are up, or up to 20 minutes early
// when nothing else is left. Answers and their taking back go through here,
// so the cards always agree with the log's lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/review/card_table.h"
#include "core/review/fsrs.h"
#include "core/review/review_day.h"
#include "core/review/review_log.h"

namespace core::review {

inline constexpr std::int32_t kNewPerDayDefault = 10;
// A card in a learning step comes this much early when nothing else is left.
inline constexpr std::int64_t kEarlyMs = 20 * kMinuteMs;

struct CardProgress {
  Card card;
  std::int64_t dueMs = 0;    // UTC: a step's minutes, or the start of the due day
  std::int64_t firstMs = 0;  // the first answer
  // The card before its last answer, and that answer: the replay works out
  // the interval of that one alone.
  Card before;
  Rating last = Rating::kGood;
};

// What a review shows next.
struct NextCard {
  enum class Kind : std::uint8_t { kNone, kDue, kNew };
  Kind kind = Kind::kNone;
  std::string cardId;
};

// The answers of one of the learner's days (ReviewDays::DayOf), and those of
// them on cards in review before the answer, other than Again among them:
// what the record counts.
struct DayCount {
  std::int64_t day = 0;
  std::size_t answers = 0;
  std::int32_t reviewed = 0;
  std::int32_t passed = 0;
  bool operator==(const DayCount&) const = default;
};

using CardMap = CardTable<CardProgress>;

class ReviewDeck final : public LogSink {
 public:
  ReviewDeck(const SchedulerSettings& settings, ReviewDays days);

  // Replays every line, in time order (lines of one instant in the log's
  // order). The lines are not kept: a card's state is all a review needs.
  void Load(std::vector<LogLine> lines);

  // The same as the lines are read (LogReader), in the log's order: Clear,
  // every line to Take, then Finish. False from Finish when a card's line
  // came before one of its earlier ones (another program wrote the log out
  // of order): the deck is then to be loaded again, sorted, with Load.
  void Clear();
  void Take(const LogEntry& entry) override;
  bool Finish();

  const CardProgress* Find(std::string_view cardId) const;
  const CardMap& Cards() const { return cards_; }
  const Scheduler& Schedule() const { return scheduler_; }
  const ReviewDays& Days() const { return days_; }
  // The days with answers, in order, with their counts.
  const std::vector<DayCount>& AnswersByDay() const { return answersByDay_; }

  // The four outcomes of answering the card now, for the choices' intervals.
  std::array<CardProgress, 4> Preview(std::string_view cardId, std::int64_t nowMs) const;

  // Answers the card now: its line for the log (the state before the answer,
  // the duration cut to 20 minutes), and the card moved on.
  LogLine Answer(std::string_view cardId, Rating rating, std::int64_t nowMs, std::int32_t durationMs);
  // Takes back the last answer given through Answer (again and again,
  // back to the deck as loaded): its card is as before it, or new again.
  // Nothing when none is left to take back.
  std::optional<std::string> TakeBack();

  // The queue. `fresh`: the study set's cards in order, those marked known
  // left out by the caller; the ones the log holds are passed over. At most
  // `newPerDay` cards have their first answer on any one day.
  NextCard Next(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const;
  // Cards due now, not new ones.
  std::size_t DueCount(std::int64_t nowMs) const;
  // What a review has left: cards due now, cards in a learning step (they
  // come back before it ends) and the new cards today still allows.
  std::size_t LeftCount(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const;
  // The new cards that would still be shown today.
  std::size_t NewLeft(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const;
  // When the next card falls due: nothing when the log holds none.
  std::optional<std::int64_t> NextDueMs() const;

 private:
  CardProgress After(const CardProgress* before, Rating rating, std::int64_t nowMs) const;
  // Counts an answer on its day (`by` 1), or takes it back (-1).
  void Count(std::int64_t day, CardState state, Rating rating, int by);

  Scheduler scheduler_;
  ReviewDays days_;
  CardMap cards_;
  std::vector<DayCount> answersByDay_;
  std::int64_t lastMs_ = 0;
  bool disordered_ = false;
  struct Undo {
    std::string cardId;
    std::optional<CardProgress> before;
    std::int64_t lastMs;
    CardState state;
    Rating rating;
  };
  std::vector<Undo> undo_;
};

}  // namespace core::review
