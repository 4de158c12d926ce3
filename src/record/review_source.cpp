/*
 * Reads what the record is worked out from: the log's bytes, the clock, the zone's offsets and two
 * settings. Times are turned from the system's FILETIME into UTC milliseconds since 1970. Offsets
 * are kept in a list sorted by time, which `At` searches before it asks the system.
 */
#include "record/review_source.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "forms/errors.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/file_read.h"
#include "settings/program_dir.h"
#include "settings/settings_file.h"

namespace record {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;
// FILETIME counts 100 ns from 1601; the log counts ms from 1970.
constexpr std::int64_t kEpochDifferenceMs = 11'644'473'600'000;

// The 1970 epoch is 116,444,736,000,000,000 ticks; divided by 10,000 and less the difference, it
// gives 0.
std::int64_t MsOfFileTime(const FILETIME& time) {
  const auto ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  return ticks / 10'000 - kEpochDifferenceMs;
}

// The offset at an instant: SystemTimeToTzSpecificLocalTime takes the
// zone's daylight saving rules of that instant's year.
std::int64_t OffsetAt(std::int64_t utcMs) {
  const auto ticks = static_cast<std::uint64_t>((utcMs + kEpochDifferenceMs) * 10'000);
  FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)}, local{};
  SYSTEMTIME utcTime{}, localTime{};
  if (!FileTimeToSystemTime(&utc, &utcTime) || !SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &localTime) ||
      !SystemTimeToFileTime(&localTime, &local)) {
    // A failed conversion counts as no offset, so local time is then UTC.
    return 0;
  }
  // The local clock time is read as if it were UTC, so the difference is the offset: 32,400,000
  // for UTC+9.
  return MsOfFileTime(local) - MsOfFileTime(utc);
}

}  // namespace

std::wstring ReviewLogPath() { return settings::ProgramDir() + L"reviews.csv"; }

core::review::LogRead ReadReviewLogFile(const std::wstring& path) {
  // Sharing everything lets others write, rename or delete the log while it is open here.
  forms::UniqueFile file(CreateFileW(settings::LongPath(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_OPEN_ERROR), path));
  }
  const std::int64_t size = settings::FileSize(file.Get());
  std::optional<std::string> bytes;
  // A size that is negative or above INT_MAX leaves `bytes` empty and ends in the same error as a
  // failed read.
  if (size >= 0 && size <= INT_MAX) bytes = settings::ReadBytes(file.Get(), static_cast<std::size_t>(size));
  if (!bytes) throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_OPEN_ERROR), path));
  return core::review::ReadReviewLog(*bytes);
}

// With days 0 and 7 known and equal, day 3 needs no system call. Day 10 lies past the end, so days
// 10 and 17 are learnt, and day 12 then falls between them.
std::int64_t SystemOffsets::At(std::int64_t utcMs) {
  constexpr std::int64_t kWeekMs = 7 * 24 * kHourMs;
  const auto byTime = [](const Known& known, std::int64_t time) { return known.time < time; };
  auto after = std::lower_bound(known_.begin(), known_.end(), utcMs, byTime);
  if (after != known_.end() && after->time == utcMs) return after->offset;
  if (after != known_.begin() && after != known_.end() && (after - 1)->offset == after->offset &&
      after->time - (after - 1)->time <= kWeekMs) {
    return after->offset;
  }
  Learn(utcMs);
  Learn(utcMs + kWeekMs);
  // Searched again because inserting may have moved the elements; the entry for `utcMs` is there
  // by now.
  return std::lower_bound(known_.begin(), known_.end(), utcMs, byTime)->offset;
}

// Inserts at the sorted place and skips a time already known, as the binary searches need.
void SystemOffsets::Learn(std::int64_t utcMs) {
  const auto at = std::lower_bound(known_.begin(), known_.end(), utcMs,
                                   [](const Known& known, std::int64_t time) { return known.time < time; });
  if (at == known_.end() || at->time != utcMs) known_.insert(at, Known{utcMs, OffsetAt(utcMs)});
}

std::int64_t SystemNowMs() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return MsOfFileTime(now);
}

// The function passed on calls back into `offsets`, which must outlive its use.
core::review::ReviewDays StoredReviewDays(SystemOffsets& offsets) {
  return core::review::ReviewDays(offsets.Function(), settings::SettingsFile().Read(settings::kReviewDayStart));
}

core::review::SchedulerSettings StoredSchedulerSettings() {
  core::review::SchedulerSettings scheduler;
  // A decimal as "0.9" or "0.85": read by hand, the C library's reader
  // would bring kilobytes of its own into the program.
  const std::wstring text = settings::SettingsFile().Read(settings::kReviewRetention);
  // Takes "0." and one to four digits: "0.85" adds 8 x 0.1 and 5 x 0.01. Other text leaves the
  // default.
  if (text.size() >= 3 && text.size() <= 6 && text[0] == L'0' && text[1] == L'.') {
    double value = 0, place = 0.1;
    bool digits = true;
    for (std::size_t i = 2; i < text.size(); ++i, place /= 10) {
      digits = digits && text[i] >= L'0' && text[i] <= L'9';
      value += (text[i] - L'0') * place;
    }
    // The small margin admits the limits themselves, which a sum of binary fractions may miss by a
    // hair.
    if (digits && value >= core::review::kRetentionLowest - 1e-9 && value <= core::review::kRetentionHighest + 1e-9) {
      scheduler.retention = value;
    }
  }
  return scheduler;
}

}  // namespace record
