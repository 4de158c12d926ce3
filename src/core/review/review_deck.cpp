/*
 * Keeps each card's progress, rebuilt from the answer log and then carried on answer by answer,
 * and picks the next card from it. A rebuild runs Clear, then Take for each line, then Finish,
 * which fills in the due times. Answer and Preview both get their outcomes from After; Answer also
 * pushes an undo record, and TakeBack pops these last first. The card table, the day counts and
 * lastMs_ describe the same answers, so a change to one must be matched in the others.
 */
#include "core/review/review_deck.h"

#include <algorithm>
#include <utility>

namespace core::review {

ReviewDeck::ReviewDeck(const SchedulerSettings& settings, ReviewDays days)
    : scheduler_(settings), days_(std::move(days)) {}

CardProgress ReviewDeck::After(const CardProgress* before, Rating rating, std::int64_t nowMs) const {
  CardProgress after;
  after.firstMs = before ? before->firstMs : nowMs;
  // A card without progress starts from a default Card, whose state is kNew.
  after.before = before ? before->card : Card{};
  after.last = rating;
  after.card = scheduler_.Next(after.before, rating, nowMs, days_.DayOf(nowMs));
  after.dueMs = after.card.state == CardState::kReview ? days_.DueAfter(nowMs, after.card.scheduledDays)
                                                        : after.card.dueMs;
  return after;
}

void ReviewDeck::Load(std::vector<LogLine> lines) {
  // Only times are compared, so the stable sort leaves answers of the same millisecond in their
  // logged order.
  const auto earlier = [](const LogLine& a, const LogLine& b) { return a.timeMs < b.timeMs; };
  // Appended as answered, a log is in time order already.
  if (!std::is_sorted(lines.begin(), lines.end(), earlier)) std::stable_sort(lines.begin(), lines.end(), earlier);
  Clear();
  for (const LogLine& line : lines) Take({line.cardId, line.timeMs, line.rating, line.state, line.durationMs});
  Finish();
}

void ReviewDeck::Clear() {
  cards_.clear();
  answersByDay_.clear();
  undo_.clear();
  lastMs_ = 0;
  disordered_ = false;
}

void ReviewDeck::Take(const LogEntry& entry) {
  bool added = false;
  CardProgress& progress = cards_.Get(entry.cardId, added);
  if (added) {
    progress.firstMs = entry.timeMs;
  } else if (entry.timeMs < progress.card.lastReviewMs) {
    // The answer is still applied; the flag only makes Finish return false, so the caller can tell
    // that the replay ran out of time order.
    disordered_ = true;
  }
  // Every answer moves the memory state and the step on; only a card's last
  // one needs its interval, worked out in Finish.
  const std::int64_t day = days_.DayOf(entry.timeMs);
  // This copy must be taken before Replay's result overwrites the card, since Finish works the
  // last answer out again from it.
  progress.before = progress.card;
  progress.last = entry.rating;
  progress.card = scheduler_.Replay(progress.card, entry.rating, entry.timeMs, day);
  lastMs_ = std::max(lastMs_, entry.timeMs);
  Count(day, entry.state, entry.rating, 1);
}

bool ReviewDeck::Finish() {
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    CardProgress& progress = cards_.At(i);
    const Card& card = progress.card;
    const std::int64_t atMs = card.lastReviewMs;
    // Same starting card, rating, time and day as in Take, so the memory state comes out the same
    // and only the interval is new. Since progress.before is left alone, a second Finish gives the
    // same result.
    progress.card = scheduler_.Next(progress.before, progress.last, atMs, card.lastDay);
    progress.dueMs = progress.card.state == CardState::kReview ? days_.DueAfter(atMs, progress.card.scheduledDays)
                                                                : progress.card.dueMs;
  }
  return !disordered_;
}

void ReviewDeck::Count(std::int64_t day, CardState state, Rating rating, int by) {
  // Answers come in time order, a day's together: the last day first.
  auto at = answersByDay_.end();
  if (answersByDay_.empty() || answersByDay_.back().day != day) {
    // Finds the day's place by binary search, which needs the list in ascending order; inserting
    // at that place keeps it so.
    at = std::lower_bound(answersByDay_.begin(), answersByDay_.end(), day,
                          [](const DayCount& count, std::int64_t d) { return count.day < d; });
    if (at == answersByDay_.end() || at->day != day) at = answersByDay_.insert(at, DayCount{day});
  } else {
    --at;
  }
  // With by = -1 the cast wraps to the largest std::size_t, and the unsigned addition wraps back:
  // a count of 5 becomes 4.
  at->answers += static_cast<std::size_t>(by);
  if (state == CardState::kReview) {
    at->reviewed += by;
    at->passed += rating != Rating::kAgain ? by : 0;
  }
  // A day whose last answer is taken back leaves the list, as if it had never been counted.
  if (at->answers == 0) answersByDay_.erase(at);
}

const CardProgress* ReviewDeck::Find(std::string_view cardId) const {
  const std::size_t found = cards_.IndexOf(cardId);
  // The pointer leads into the table's vector, so adding or erasing a card can invalidate it.
  return found < cards_.size() ? &cards_.At(found) : nullptr;
}

std::array<CardProgress, 4> ReviewDeck::Preview(std::string_view cardId, std::int64_t nowMs) const {
  const CardProgress* before = Find(cardId);
  return {After(before, Rating::kAgain, nowMs), After(before, Rating::kHard, nowMs), After(before, Rating::kGood, nowMs),
          After(before, Rating::kEasy, nowMs)};
}

LogLine ReviewDeck::Answer(std::string_view cardId, Rating rating, std::int64_t nowMs, std::int32_t durationMs) {
  const std::size_t found = cards_.IndexOf(cardId);
  CardProgress* before = found < cards_.size() ? &cards_.At(found) : nullptr;
  LogLine line;
  line.cardId.assign(cardId);
  // An answer never goes before the last one: with the clock set back, the
  // log stays in time order and replays as it was answered.
  line.timeMs = std::max(nowMs, lastMs_);
  line.rating = rating;
  line.state = before ? before->card.state : CardState::kNew;
  line.durationMs = std::clamp<std::int32_t>(durationMs, 0, kLongestDurationMs);
  // Saved before anything changes: the card's old progress, or nullopt for a new card, and the old
  // lastMs_. Moving this below the updates would make TakeBack restore the new values.
  undo_.push_back({line.cardId, before ? std::optional<CardProgress>(*before) : std::nullopt, lastMs_, line.state, rating});
  // Uses the time written to the line, not nowMs, so a replay of the log reaches the same state.
  CardProgress after = After(before, rating, line.timeMs);
  if (before) {
    *before = after;
  } else {
    bool added = false;
    cards_.Get(line.cardId, added) = after;
  }
  lastMs_ = line.timeMs;
  Count(days_.DayOf(line.timeMs), line.state, rating, 1);
  return line;
}

std::optional<std::string> ReviewDeck::TakeBack() {
  if (undo_.empty()) return std::nullopt;
  Undo undo = std::move(undo_.back());
  undo_.pop_back();
  if (undo.before) {
    cards_.At(cards_.IndexOf(undo.cardId)) = *undo.before;
  } else {
    // Answers come back last first: the card that answer added is the last.
    cards_.EraseLast();
  }
  // The answer's day is the day of the last answer, which it was.
  Count(days_.DayOf(lastMs_), undo.state, undo.rating, -1);
  // Restored only after Count, which needs the time of the answer being removed to find its day.
  lastMs_ = undo.lastMs;
  return std::move(undo.cardId);
}

std::size_t ReviewDeck::NewLeft(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const {
  const std::int64_t today = days_.DayOf(nowMs);
  std::size_t startedToday = 0;
  for (const auto& [id, progress] : cards_) startedToday += days_.DayOf(progress.firstMs) == today;
  const std::size_t allowed = newPerDay > 0 ? static_cast<std::size_t>(newPerDay) : 0;
  // Besides ending early, this keeps the unsigned subtraction in the loop below from wrapping.
  if (startedToday >= allowed) return 0;
  std::size_t left = 0;
  for (const std::string& id : fresh) {
    // With 20 allowed and 5 started today, counting stops at 15; if only 8 fresh ids are not in
    // the table yet, the result is 8.
    if (left == allowed - startedToday) break;
    left += !cards_.contains(id);
  }
  return left;
}

// Picks in three ranks: the earliest card already due, then the first fresh id not yet in the
// table if today's allowance permits, then the earliest card in a step that falls due within
// kEarlyMs. When none fits, a default NextCard is returned.
NextCard ReviewDeck::Next(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t due = kNone, soon = kNone;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const CardProgress& progress = cards_.At(i);
    // Ties go to the card whose id sorts first, so the order never depends
    // on the table's.
    const auto earlier = [&](std::size_t than) {
      return than == kNone || progress.dueMs < cards_.At(than).dueMs ||
             (progress.dueMs == cards_.At(than).dueMs && cards_.Id(i) < cards_.Id(than));
    };
    if (progress.dueMs <= nowMs) {
      if (earlier(due)) due = i;
    } else if (progress.card.state != CardState::kReview && progress.dueMs <= nowMs + kEarlyMs) {
      if (earlier(soon)) soon = i;
    }
  }
  if (due != kNone) return {NextCard::Kind::kDue, std::string(cards_.Id(due))};
  if (NewLeft(nowMs, fresh, newPerDay) > 0) {
    for (const std::string& id : fresh) {
      if (!cards_.contains(id)) return {NextCard::Kind::kNew, id};
    }
  }
  if (soon != kNone) return {NextCard::Kind::kDue, std::string(cards_.Id(soon))};
  return {};
}

std::size_t ReviewDeck::DueCount(std::int64_t nowMs) const {
  std::size_t due = 0;
  for (const auto& [id, progress] : cards_) due += progress.dueMs <= nowMs;
  return due;
}

std::size_t ReviewDeck::LeftCount(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const {
  std::size_t left = NewLeft(nowMs, fresh, newPerDay);
  for (const auto& [id, progress] : cards_) {
    // A card in a step counts even before its minutes are up, unlike in DueCount, because it still
    // has to come back.
    left += progress.dueMs <= nowMs || progress.card.state != CardState::kReview;
  }
  return left;
}

// Gives nullopt for an empty table; otherwise the time may already be past, when a card is
// overdue.
std::optional<std::int64_t> ReviewDeck::NextDueMs() const {
  std::optional<std::int64_t> next;
  for (const auto& [id, progress] : cards_) {
    if (!next || progress.dueMs < *next) next = progress.dueMs;
  }
  return next;
}

}  // namespace core::review
