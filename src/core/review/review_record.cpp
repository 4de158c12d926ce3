/*
 * Turns a deck's daily answer counts and its cards into the figures of one record.
 * MakeReviewRecord brings them together: it takes today from nowMs, fills the heat map, streak and
 * months from AnswersByDay, and the state counts and due days from the cards. The deck is only
 * read. Days are plain numbers here, and DateOfDay turns them into calendar dates where months are
 * needed.
 */
#include "core/review/review_record.h"

#include <algorithm>

namespace core::review {

// Walks back from the newest entry, so byDay must be in ascending order with one entry a day. With
// today 100 and answers on 99, 98 and 96, day 99 starts the count through the second branch, 98
// makes it 2, and 96 ends it because 97 was expected.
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

CivilDate DateOfDay(std::int64_t day) {
  // Days counted in eras of 400 years from 0000-03-01, so that a leap day
  // ends a year.
  const std::int64_t z = day + 719'468;
  // Division truncates towards zero, so a negative z is first moved down to reach the era below;
  // ofEra then stays within 0 to 146'096.
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t ofEra = z - era * 146'097;
  const std::int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36'524 - ofEra / 146'096) / 365;
  const std::int64_t ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shifted = (5 * ofYear + 2) / 153;  // March 0 .. February 11
  CivilDate date;
  date.day = static_cast<std::int32_t>(ofYear - (153 * shifted + 2) / 5 + 1);
  date.month = static_cast<std::int32_t>(shifted < 10 ? shifted + 3 : shifted - 9);
  // January and February end a year begun in March, so they take the next year's number: day 0
  // gives 369 + 4 * 400 + 1 = 1970.
  date.year = static_cast<std::int32_t>(yearOfEra + era * 400 + (date.month <= 2));
  return date;
}

MonthRetention MonthOf(std::int64_t day) {
  const CivilDate date = DateOfDay(day);
  return {date.year, date.month, 0, 0};
}

std::vector<MonthRetention> RetentionByMonth(const std::vector<DayCount>& byDay, std::int64_t today,
                                             std::size_t months) {
  std::vector<MonthRetention> result(months);
  const MonthRetention current = MonthOf(today);
  const std::int64_t currentNumber = static_cast<std::int64_t>(current.year) * 12 + (current.month - 1);
  for (std::size_t i = 0; i < months; ++i) {
    // Numbering months as year * 12 + month - 1 lets a step back cross the year: the one before
    // January 2026 (24312) is 24311, which divides into 2025 and month 12.
    const std::int64_t total = currentNumber - static_cast<std::int64_t>(months - 1 - i);
    result[i].year = static_cast<std::int32_t>(total / 12);
    result[i].month = static_cast<std::int32_t>(total % 12 + 1);
  }
  for (const DayCount& count : byDay) {
    if (count.reviewed == 0) continue;
    const MonthRetention month = MonthOf(count.day);
    const std::int64_t back = currentNumber - (static_cast<std::int64_t>(month.year) * 12 + (month.month - 1));
    if (back < 0 || back >= static_cast<std::int64_t>(months)) continue;
    MonthRetention& into = result[months - 1 - static_cast<std::size_t>(back)];
    into.answers += count.reviewed;
    into.passed += count.passed;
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
    // An overdue card has a negative distance and is raised to 0, today's slot. With a count of
    // 30, a card 29 days ahead fills the last slot and later ones are left out.
    const std::int64_t ahead = std::max<std::int64_t>(0, deck.Days().DayOf(progress.dueMs) - today);
    if (ahead < static_cast<std::int64_t>(count)) ++due[static_cast<std::size_t>(ahead)];
  }
  return due;
}

ReviewRecord MakeReviewRecord(const ReviewDeck& deck, std::int64_t nowMs, std::size_t skipped) {
  const ReviewDays& days = deck.Days();
  ReviewRecord record;
  record.skipped = skipped;
  record.today = days.DayOf(nowMs);
  // 1970-01-01 was a Thursday.
  record.todayWeekday = static_cast<std::int32_t>(((record.today + 4) % 7 + 7) % 7);

  const std::vector<DayCount>& byDay = deck.AnswersByDay();
  for (const DayCount& count : byDay) {
    if (count.day > record.today) continue;  // a clock that was ahead
    const std::int64_t back = record.today - count.day;
    if (back >= static_cast<std::int64_t>(kRecordDays)) continue;
    record.reviews[kRecordDays - 1 - static_cast<std::size_t>(back)] = static_cast<std::int32_t>(count.answers);
    if (back < 365) record.reviewsInYear += static_cast<std::int32_t>(count.answers);
  }
  record.streak = Streak(byDay, record.today);

  const std::vector<MonthRetention> months = RetentionByMonth(byDay, record.today, kRecordMonths);
  std::copy(months.begin(), months.end(), record.months.begin());

  const StateCounts states = CountByState(deck);
  record.learning = static_cast<std::int32_t>(states.learning);
  record.young = static_cast<std::int32_t>(states.young);
  record.mature = static_cast<std::int32_t>(states.mature);
  const std::vector<std::size_t> due = DueByDay(deck, nowMs, kRecordDueDays);
  for (std::size_t i = 0; i < kRecordDueDays; ++i) record.due[i] = static_cast<std::int32_t>(due[i]);
  return record;
}

}  // namespace core::review
