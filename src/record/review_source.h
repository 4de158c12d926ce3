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
// of daylight saving of that instant's year. The system is asked as little
// as it can be: an offset changes at most twice a year and never back
// within a week, so an instant between two known ones at most a week apart
// with the same offset has that offset too. Each system answer brings its
// instant and the one a week later into the known ones; the log's answers
// come in time order, so a few hundred answers cover years. A new one sees
// a zone changed meanwhile.
class SystemOffsets {
 public:
  SystemOffsets() = default;
  SystemOffsets(const SystemOffsets&) = delete;
  SystemOffsets& operator=(const SystemOffsets&) = delete;
  std::int64_t At(std::int64_t utcMs);
  // Valid while this lives.
  core::review::LocalOffset Function() {
    return [this](std::int64_t utcMs) { return At(utcMs); };
  }

 private:
  struct Known {
    std::int64_t time;
    std::int64_t offset;
  };
  void Learn(std::int64_t utcMs);
  std::vector<Known> known_;  // by time
};

// The current time, UTC milliseconds.
std::int64_t SystemNowMs();

// [Review] DayStart and Retention; out of range, the defaults.
core::review::ReviewDays StoredReviewDays(SystemOffsets& offsets);
core::review::SchedulerSettings StoredSchedulerSettings();

}  // namespace record
