#include "core/review/review_day.h"

#include <utility>

#include "core/review/fsrs.h"

namespace core::review {
namespace {

// Floor division: days before 1970 are negative too.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

ReviewDays::ReviewDays(LocalOffset offset, std::int32_t dayStartHour)
    : offset_(std::move(offset)),
      startMs_(static_cast<std::int64_t>(dayStartHour >= 0 && dayStartHour <= 23 ? dayStartHour : kDayStartDefault) * 3'600'000) {}

std::int64_t ReviewDays::DayOf(std::int64_t utcMs) const {
  return FloorDiv(utcMs + offset_(utcMs) - startMs_, kDayMs);
}

std::int64_t ReviewDays::StartOf(std::int64_t day) const {
  const std::int64_t local = day * kDayMs + startMs_;
  // The instant whose local time is `local`: take the offset at a guess and
  // guess again with the offset there; two rounds settle any one change.
  std::int64_t utc = local - offset_(local);
  utc = local - offset_(utc);
  std::int64_t settled = local - offset_(utc);
  // The day starts at its first instant. Where the clock skips the start
  // hour no instant has that local time: the first one after the jump. Where
  // it lives the hour twice, the guess may be the second time: the first.
  const bool skipped = DayOf(settled) < day;
  if (skipped || DayOf(settled - 1) >= day) {
    std::int64_t low = skipped ? settled : settled - kDayMs, high = skipped ? settled + kDayMs : settled;
    while (high - low > 1) {
      const std::int64_t middle = low + (high - low) / 2;
      (DayOf(middle) < day ? low : high) = middle;
    }
    settled = high;
  }
  return settled;
}

}  // namespace core::review
