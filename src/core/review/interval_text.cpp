/*
 * Turns a wait or an answer's outcome into a rounded count and its unit.
 */
#include "core/review/interval_text.h"

#include <algorithm>

namespace core::review {

IntervalAmount WaitAmount(std::int64_t ms) {
  const std::int64_t minutes = std::max<std::int64_t>(1, (ms + kMinuteMs / 2) / kMinuteMs);
  if (minutes < 60) return {minutes, IntervalUnit::kMinutes};
  // At 1,410 minutes the rounding gives 24, held to 23 because days begin at 1,440.
  if (minutes < 24 * 60) return {std::max<std::int64_t>(1, std::min<std::int64_t>(23, (minutes + 30) / 60)), IntervalUnit::kHours};
  // Half a day rounds up: 2,160 minutes make 2 days.
  return {(minutes + 12 * 60) / (24 * 60), IntervalUnit::kDays};
}

IntervalAmount OutcomeAmount(const CardProgress& outcome, std::int64_t nowMs) {
  if (outcome.card.state == CardState::kReview) return {outcome.card.scheduledDays, IntervalUnit::kDays};
  return WaitAmount(outcome.dueMs - nowMs);
}

}  // namespace core::review
