#include "core/review/review_deck.h"

#include <algorithm>
#include <utility>

namespace core::review {

ReviewDeck::ReviewDeck(const SchedulerSettings& settings, ReviewDays days)
    : scheduler_(settings), days_(std::move(days)) {}

CardProgress ReviewDeck::After(const CardProgress* before, Rating rating, std::int64_t nowMs) const {
  CardProgress after;
  after.firstMs = before ? before->firstMs : nowMs;
  after.card = scheduler_.Next(before ? before->card : Card{}, rating, nowMs, days_.DayOf(nowMs));
  after.dueMs = after.card.state == CardState::kReview ? days_.DueAfter(nowMs, after.card.scheduledDays)
                                                        : after.card.dueMs;
  return after;
}

void ReviewDeck::Apply(const LogLine& line) {
  const auto found = cards_.find(line.cardId);
  if (found == cards_.end()) {
    cards_.emplace(line.cardId, After(nullptr, line.rating, line.timeMs));
  } else {
    found->second = After(&found->second, line.rating, line.timeMs);
  }
}

void ReviewDeck::Load(std::vector<LogLine> lines) {
  lines_ = std::move(lines);
  std::stable_sort(lines_.begin(), lines_.end(), [](const LogLine& a, const LogLine& b) { return a.timeMs < b.timeMs; });
  cards_.clear();
  for (const LogLine& line : lines_) Apply(line);
}

const CardProgress* ReviewDeck::Find(std::string_view cardId) const {
  const auto found = cards_.find(cardId);
  return found == cards_.end() ? nullptr : &found->second;
}

std::array<CardProgress, 4> ReviewDeck::Preview(std::string_view cardId, std::int64_t nowMs) const {
  const CardProgress* before = Find(cardId);
  return {After(before, Rating::kAgain, nowMs), After(before, Rating::kHard, nowMs), After(before, Rating::kGood, nowMs),
          After(before, Rating::kEasy, nowMs)};
}

LogLine ReviewDeck::Answer(std::string_view cardId, Rating rating, std::int64_t nowMs, std::int32_t durationMs) {
  const CardProgress* before = Find(cardId);
  LogLine line;
  line.cardId.assign(cardId);
  // An answer never goes before the last one: a clock set back replays the
  // same as it was answered.
  line.timeMs = lines_.empty() ? nowMs : std::max(nowMs, lines_.back().timeMs);
  line.rating = rating;
  line.state = before ? before->card.state : CardState::kNew;
  line.durationMs = std::clamp<std::int32_t>(durationMs, 0, kLongestDurationMs);
  lines_.push_back(line);
  Apply(line);
  return line;
}

void ReviewDeck::TakeBack(const LogLine& line) {
  if (lines_.empty() || lines_.back().cardId != line.cardId || lines_.back().timeMs != line.timeMs) return;
  lines_.pop_back();
  cards_.erase(line.cardId);
  for (const LogLine& earlier : lines_) {
    if (earlier.cardId == line.cardId) Apply(earlier);
  }
}

std::size_t ReviewDeck::NewLeft(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const {
  const std::int64_t today = days_.DayOf(nowMs);
  std::size_t startedToday = 0;
  for (const auto& [id, progress] : cards_) startedToday += days_.DayOf(progress.firstMs) == today;
  const std::size_t allowed = newPerDay > 0 ? static_cast<std::size_t>(newPerDay) : 0;
  if (startedToday >= allowed) return 0;
  std::size_t left = 0;
  for (const std::string& id : fresh) {
    if (left == allowed - startedToday) break;
    left += !cards_.contains(id);
  }
  return left;
}

NextCard ReviewDeck::Next(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const {
  const CardMap::value_type* due = nullptr;
  const CardMap::value_type* soon = nullptr;
  for (const auto& entry : cards_) {
    const CardProgress& progress = entry.second;
    // Ties go to the card whose id sorts first, so the order never depends
    // on the map's.
    const auto earlier = [&](const CardMap::value_type* than) {
      return !than || progress.dueMs < than->second.dueMs ||
             (progress.dueMs == than->second.dueMs && entry.first < than->first);
    };
    if (progress.dueMs <= nowMs) {
      if (earlier(due)) due = &entry;
    } else if (progress.card.state != CardState::kReview && progress.dueMs <= nowMs + kEarlyMs) {
      if (earlier(soon)) soon = &entry;
    }
  }
  if (due) return {NextCard::Kind::kDue, due->first};
  if (NewLeft(nowMs, fresh, newPerDay) > 0) {
    for (const std::string& id : fresh) {
      if (!cards_.contains(id)) return {NextCard::Kind::kNew, id};
    }
  }
  if (soon) return {NextCard::Kind::kDue, soon->first};
  return {};
}

std::size_t ReviewDeck::DueCount(std::int64_t nowMs) const {
  return static_cast<std::size_t>(
      std::count_if(cards_.begin(), cards_.end(), [&](const auto& entry) { return entry.second.dueMs <= nowMs; }));
}

std::size_t ReviewDeck::LeftCount(std::int64_t nowMs, const std::vector<std::string>& fresh, std::int32_t newPerDay) const {
  std::size_t left = NewLeft(nowMs, fresh, newPerDay);
  for (const auto& [id, progress] : cards_) {
    left += progress.dueMs <= nowMs || progress.card.state != CardState::kReview;
  }
  return left;
}

std::optional<std::int64_t> ReviewDeck::NextDueMs() const {
  std::optional<std::int64_t> next;
  for (const auto& [id, progress] : cards_) {
    if (!next || progress.dueMs < *next) next = progress.dueMs;
  }
  return next;
}

}  // namespace core::review
