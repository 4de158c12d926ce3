#pragma once
// The review log beside the program and the learner's settings, as the
// record reads them each time it opens: reviews.csv whole (a missing file is
// an empty log; one that cannot be read raises the usual error), the days
// of this machine's time zone from [Review] DayStart, the scheduler's
// retention from [Review] Retention.
#include <cstdint>
#include <string>
#include <vector>

#include "core/review/fsrs.h"
#include "core/review/review_day.h"
#include "core/review/review_log.h"

namespace record {

std::wstring ReviewLogPath();

// Throws forms::Error naming the file when it exists and cannot be read.
core::review::LogRead ReadReviewLogFile(const std::wstring& path);

// The local offset of this machine's zone at any instant, with the rules
// of daylight saving of that instant's year. The system is asked once per
// quarter hour seen (zones change on the hour or the half hour), its answers
// kept while this lives: the answers come in sessions and the days they
// fall due on start at one hour of the day, so a few thousand quarters,
// spread by a hash (day starts are alike in their low bits), hold most of
// a log of years. A new one sees a zone changed meanwhile.
class SystemOffsets {
 public:
  SystemOffsets();
  SystemOffsets(const SystemOffsets&) = delete;
  SystemOffsets& operator=(const SystemOffsets&) = delete;
  // Valid while this lives.
  core::review::LocalOffset Function();

 private:
  struct Entry {
    std::int64_t quarter;
    std::int64_t offset;
  };
  std::vector<Entry> cache_;
};

// The current time, UTC milliseconds.
std::int64_t SystemNowMs();

// [Review] DayStart and Retention; out of range, the defaults.
core::review::ReviewDays StoredReviewDays(SystemOffsets& offsets);
core::review::SchedulerSettings StoredSchedulerSettings();

}  // namespace record
