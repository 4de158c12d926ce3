#include "core/review/review_record.h"

#include <algorithm>
#include <vector>

namespace core::review {
namespace {

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; }

std::int32_t MonthNumber(const CivilDate& date) { return date.year * 12 + date.month - 1; }

}  // namespace

CivilDate DateOfDay(std::int64_t day) {
  // Days counted in eras of 400 years from 0000-03-01, so that a leap day
  // ends a year.
  const std::int64_t z = day + 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t ofEra = z - era * 146'097;
  const std::int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36'524 - ofEra / 146'096) / 365;
  const std::int64_t ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shifted = (5 * ofYear + 2) / 153;  // March 0 .. February 11
  CivilDate date;
  date.day = static_cast<std::int32_t>(ofYear - (153 * shifted + 2) / 5 + 1);
  date.month = static_cast<std::int32_t>(shifted < 10 ? shifted + 3 : shifted - 9);
  date.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (date.month <= 2));
  return date;
}

ReviewRecord MakeReviewRecord(const ReviewDeck& deck, std::int64_t nowMs, std::size_t skipped) {
  const ReviewDays& days = deck.Days();
  ReviewRecord record;
  record.skipped = skipped;
  record.today = days.DayOf(nowMs);
  // 1970-01-01 was a Thursday.
  record.todayWeekday = static_cast<std::int32_t>(FloorMod(record.today + 4, 7));

  const std::int32_t thisMonth = MonthNumber(DateOfDay(record.today));
  for (std::size_t i = 0; i < kRecordMonths; ++i) {
    const std::int32_t number = thisMonth - static_cast<std::int32_t>(kRecordMonths - 1 - i);
    record.months[i].year = number / 12;
    record.months[i].month = number % 12 + 1;
  }

  std::vector<std::int64_t> answered;
  answered.reserve(deck.Lines().size());
  // The month of the day before, worked out again only when the day changes:
  // the lines come in time order, a day's answers together.
  std::int64_t lastDay = record.today + 1;
  std::int32_t monthIndex = -1;
  for (const LogLine& line : deck.Lines()) {
    const std::int64_t day = days.DayOf(line.timeMs);
    answered.push_back(day);
    if (day > record.today) continue;  // a clock that was ahead
    const std::int64_t back = record.today - day;
    if (back < static_cast<std::int64_t>(kRecordDays)) {
      ++record.reviews[kRecordDays - 1 - static_cast<std::size_t>(back)];
      record.reviewsInYear += back < 365;
    }
    if (line.state != CardState::kReview) continue;
    if (day != lastDay) {
      lastDay = day;
      monthIndex = MonthNumber(DateOfDay(day)) - thisMonth + static_cast<std::int32_t>(kRecordMonths - 1);
    }
    if (monthIndex < 0 || monthIndex >= static_cast<std::int32_t>(kRecordMonths)) continue;
    MonthRetention& month = record.months[static_cast<std::size_t>(monthIndex)];
    ++month.answers;
    month.passed += line.rating != Rating::kAgain;
  }

  for (const auto& [id, progress] : deck.Cards()) {
    const Card& card = progress.card;
    if (card.state == CardState::kReview) {
      ++(card.scheduledDays >= kMatureDays ? record.mature : record.young);
    } else {
      ++record.learning;
    }
    const std::int64_t ahead = std::max<std::int64_t>(days.DayOf(progress.dueMs) - record.today, 0);
    if (ahead < static_cast<std::int64_t>(kRecordDueDays)) ++record.due[static_cast<std::size_t>(ahead)];
  }

  std::sort(answered.begin(), answered.end());
  answered.erase(std::unique(answered.begin(), answered.end()), answered.end());
  auto at = std::upper_bound(answered.begin(), answered.end(), record.today);
  // None yet today: the streak may still end yesterday.
  std::int64_t expected = at != answered.begin() && *(at - 1) == record.today ? record.today : record.today - 1;
  while (at != answered.begin() && *(at - 1) == expected) {
    ++record.streak;
    --expected;
    --at;
  }
  return record;
}

}  // namespace core::review
