#include "core/review/review_deck.h"

#include <algorithm>
#include <utility>

namespace core::review {

ReviewDeck::ReviewDeck(const SchedulerSettings& settings, ReviewDays days)
    : scheduler_(settings), days_(std::move(days)) {}

CardProgress ReviewDeck::After(const CardProgress* before, Rating rating, std::int64_t nowMs) const {
  CardProgress after;
  after.firstMs = before ? before->firstMs : nowMs;
  after.before = before ? before->card : Card{};
  after.last = rating;
  after.card = scheduler_.Next(after.before, rating, nowMs, days_.DayOf(nowMs));
  after.dueMs = after.card.state == CardState::kReview ? days_.DueAfter(nowMs, after.card.scheduledDays)
                                                        : after.card.dueMs;
  return after;
}

void ReviewDeck::Load(std::vector<LogLine> lines) {
  const auto earlier = [](const LogLine& a, const LogLine& b) { return a.timeMs < b.timeMs; };
  // Appended as answered, a log is in time order already.
  if (!std::is_sorted(lines.begin(), lines.end(), earlier)) std::stable_sort(lines.begin(), lines.end(), earlier);
  cards_.clear();
  undo_.clear();
  lastMs_ = lines.empty() ? 0 : lines.back().timeMs;
  // Every answer moves the memory state and the step on; only a card's last
  // one needs its interval, worked out after.
  for (const LogLine& line : lines) {
    auto [found, added] = cards_.try_emplace(line.cardId);
    CardProgress& progress = found->second;
    if (added) progress.firstMs = line.timeMs;
    progress.before = progress.card;
    progress.last = line.rating;
    progress.card = scheduler_.Replay(progress.card, line.rating, line.timeMs, days_.DayOf(line.timeMs));
  }
  for (auto& [id, progress] : cards_) {
    const Card& card = progress.card;
    const std::int64_t atMs = card.lastReviewMs;
    progress.card = scheduler_.Next(progress.before, progress.last, atMs, card.lastDay);
    progress.dueMs = progress.card.state == CardState::kReview ? days_.DueAfter(atMs, progress.card.scheduledDays)
                                                                : progress.card.dueMs;
  }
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
  auto found = cards_.find(cardId);
  CardProgress* before = found == cards_.end() ? nullptr : &found->second;
  LogLine line;
  line.cardId.assign(cardId);
  // An answer never goes before the last one: with the clock set back, the
  // log stays in time order and replays as it was answered.
  line.timeMs = std::max(nowMs, lastMs_);
  line.rating = rating;
  line.state = before ? before->card.state : CardState::kNew;
  line.durationMs = std::clamp<std::int32_t>(durationMs, 0, kLongestDurationMs);
  undo_.push_back({line.cardId, before ? std::optional<CardProgress>(*before) : std::nullopt, lastMs_});
  CardProgress after = After(before, rating, line.timeMs);
  if (before) {
    *before = after;
  } else {
    cards_.emplace(line.cardId, after);
  }
  lastMs_ = line.timeMs;
  return line;
}

std::optional<std::string> ReviewDeck::TakeBack() {
  if (undo_.empty()) return std::nullopt;
  Undo undo = std::move(undo_.back());
  undo_.pop_back();
  if (undo.before) {
    cards_.find(undo.cardId)->second = *undo.before;
  } else {
    cards_.erase(undo.cardId);
  }
  lastMs_ = undo.lastMs;
  return std::move(undo.cardId);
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
