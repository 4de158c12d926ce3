#include "core/review/review_record.h"

#include <algorithm>

namespace core::review {

std::vector<DayCount> AnswersByDay(const std::vector<LogLine>& lines, const ReviewDays& days) {
  std::vector<std::int64_t> each;
  each.reserve(lines.size());
  for (const LogLine& line : lines) each.push_back(days.DayOf(line.timeMs));
  std::sort(each.begin(), each.end());
  std::vector<DayCount> counts;
  for (const std::int64_t day : each) {
    if (counts.empty() || counts.back().day != day) counts.push_back({day, 0});
    ++counts.back().answers;
  }
  return counts;
}

std::int32_t Streak(const std::vector<DayCount>& byDay, std::int64_t today) {
  std::int64_t expected = today;
  std::int32_t streak = 0;
  for (auto at = byDay.rbegin(); at != byDay.rend(); ++at) {
    if (at->day > today || at->answers == 0) continue;
    if (at->day == expected) {
      ++streak;
      --expected;
    } else if (streak == 0 && at->day == today - 1) {
      streak = 1;
      expected = today - 2;
    } else {
      break;
    }
  }
  return streak;
}

MonthRetention MonthOf(std::int64_t day) {
  // Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
  const std::int64_t z = day + 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t dayOfEra = z - era * 146'097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month), 0, 0};
}

std::vector<MonthRetention> RetentionByMonth(const std::vector<LogLine>& lines, const ReviewDays& days,
                                             std::int64_t today, std::size_t months) {
  std::vector<MonthRetention> result(months);
  const MonthRetention current = MonthOf(today);
  const auto index = [&](const MonthRetention& month) {
    return (static_cast<std::int64_t>(current.year) - month.year) * 12 + (current.month - month.month);
  };
  for (std::size_t i = 0; i < months; ++i) {
    const std::int64_t back = static_cast<std::int64_t>(months - 1 - i);
    const std::int64_t total = static_cast<std::int64_t>(current.year) * 12 + (current.month - 1) - back;
    result[i].year = static_cast<std::int32_t>(total / 12);
    result[i].month = static_cast<std::int32_t>(total % 12 + 1);
  }
  for (const LogLine& line : lines) {
    if (line.state != CardState::kReview) continue;
    const std::int64_t back = index(MonthOf(days.DayOf(line.timeMs)));
    if (back < 0 || back >= static_cast<std::int64_t>(months)) continue;
    MonthRetention& month = result[months - 1 - static_cast<std::size_t>(back)];
    ++month.answers;
    month.passed += line.rating != Rating::kAgain;
  }
  return result;
}

StateCounts CountByState(const ReviewDeck& deck) {
  StateCounts counts;
  for (const auto& [id, progress] : deck.Cards()) {
    if (progress.card.state != CardState::kReview) {
      ++counts.learning;
    } else if (progress.card.scheduledDays >= kMatureDays) {
      ++counts.mature;
    } else {
      ++counts.young;
    }
  }
  return counts;
}

std::vector<std::size_t> DueByDay(const ReviewDeck& deck, std::int64_t nowMs, std::size_t count) {
  std::vector<std::size_t> due(count);
  const std::int64_t today = deck.Days().DayOf(nowMs);
  for (const auto& [id, progress] : deck.Cards()) {
    const std::int64_t ahead = std::max<std::int64_t>(0, deck.Days().DayOf(progress.dueMs) - today);
    if (ahead < static_cast<std::int64_t>(count)) ++due[static_cast<std::size_t>(ahead)];
  }
  return due;
}

}  // namespace core::review
