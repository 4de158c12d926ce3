// How long until a choice brings the card back, as its line says it:
// minutes under an hour, hours under a day, whole days beyond ("10分",
// "12日"). The words are the string table's; this is the number and unit.
#pragma once

#include <cstdint>

#include "core/review/review_deck.h"

namespace core::review {

enum class IntervalUnit : std::uint8_t { kMinutes, kHours, kDays };

struct IntervalAmount {
  std::int64_t count = 0;
  IntervalUnit unit = IntervalUnit::kMinutes;
  bool operator==(const IntervalAmount&) const = default;
};

// A wait of `ms`, rounded to the nearest minute or hour (at least 1 minute).
IntervalAmount WaitAmount(std::int64_t ms);

// The interval a choice's outcome shows: a card into review its days, a
// card in a step the wait until its minutes are up.
IntervalAmount OutcomeAmount(const CardProgress& outcome, std::int64_t nowMs);

}  // namespace core::review
