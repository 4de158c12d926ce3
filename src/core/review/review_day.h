// The learner's days: a day starts at [Review] DayStart local time (04:00
// unless changed), so a review after midnight still counts on the evening's
// day. The local offset is asked of a function (the system's zone in the
// program, any zone in the tests), so a zone with daylight saving is the
// same code.
#pragma once

#include <cstdint>
#include <functional>

namespace core::review {

// The local time's offset from UTC at a UTC instant, in milliseconds
// (+9 h in Japan: local = UTC + offset).
using LocalOffset = std::function<std::int64_t(std::int64_t utcMs)>;

inline constexpr std::int32_t kDayStartDefault = 4;

class ReviewDays {
 public:
  // dayStartHour 0 to 23; outside that, the default.
  ReviewDays(LocalOffset offset, std::int32_t dayStartHour);

  // The number of the learner's day holding the instant: days since
  // 1970-01-01's day, which started at that date's start hour, local time.
  std::int64_t DayOf(std::int64_t utcMs) const;
  // The UTC instant the day starts. Across a change of the clock the local
  // start hour is taken in the offset in force then; a start hour the clock
  // skips starts the day at the first instant after it; one it lives twice,
  // at the first time.
  std::int64_t StartOf(std::int64_t day) const;
  // When a card answered at `answeredMs` with an interval of `days` falls due:
  // the start of that many days after the answer's day.
  std::int64_t DueAfter(std::int64_t answeredMs, std::int32_t days) const { return StartOf(DayOf(answeredMs) + days); }

 private:
  LocalOffset offset_;
  std::int64_t startMs_;
};

}  // namespace core::review
