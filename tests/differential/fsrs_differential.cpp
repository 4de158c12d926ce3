// Compares our scheduler with ts-fsrs's outcomes (ts_fsrs_histories.mjs's
// output, the file named on the command line): for every answer of every
// history, the four outcomes' states, steps, memory states (to 1e-6),
// intervals in days and step due times to the millisecond.
//
// ts-fsrs counts days between UTC dates; we count the learner's days, here
// in Japan (+9 h) starting at 04:00. Its instants are ours 5 hours later, so
// its UTC date is our local day and both count the same days.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/review/fsrs.h"
#include "core/review/review_day.h"

namespace {

using core::review::Card;
using core::review::CardState;
using core::review::Rating;

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kShiftMs = 5 * kHourMs;

struct Outcome {
  int rating, state, step;
  double stability, difficulty;
  std::int32_t scheduledDays;
  std::int64_t dueMs;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fsrs_differential OUTCOMES\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "fsrs_differential: cannot read %s\n", argv[1]);
    return 2;
  }
  const core::review::ReviewDays days([](std::int64_t) { return 9 * kHourMs; }, 4);
  core::review::Scheduler scheduler;
  std::string name;
  Card card;
  std::int64_t nowMs = 0;
  int answer = 0, chosen = 0;
  Card chosenCard;
  long compared = 0, differing = 0, histories = 0;
  std::string line;
  auto report = [&](const Outcome& expected, const char* what, const std::string& got, const std::string& want) {
    if (++differing <= 40) {
      std::fprintf(stderr, "%s, answer %d, rating %d: %s is %s, ts-fsrs %s\n", name.c_str(), answer, expected.rating,
                   what, got.c_str(), want.c_str());
    }
  };
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "history") {
      double retention;
      fields >> name >> retention;
      core::review::SchedulerSettings settings;
      settings.retention = retention;
      scheduler = core::review::Scheduler(settings);
      card = Card{};
      answer = 0;
      ++histories;
    } else if (kind == "answer") {
      if (answer > 0) card = chosenCard;
      std::int64_t theirMs;
      fields >> theirMs >> chosen;
      nowMs = theirMs - kShiftMs;
      ++answer;
    } else if (kind == "outcome") {
      Outcome e{};
      fields >> e.rating >> e.state >> e.step >> e.stability >> e.difficulty >> e.scheduledDays >> e.dueMs;
      const Card got = scheduler.Next(card, static_cast<Rating>(e.rating), nowMs, days.DayOf(nowMs));
      if (e.rating == chosen) chosenCard = got;
      ++compared;
      const auto text = [](auto v) { return std::to_string(v); };
      if (static_cast<int>(got.state) != e.state) report(e, "the state", text(static_cast<int>(got.state)), text(e.state));
      if (got.step != e.step && got.state != CardState::kReview) report(e, "the step", text(got.step), text(e.step));
      if (std::fabs(got.stability - e.stability) > 1e-6) report(e, "the stability", text(got.stability), text(e.stability));
      if (std::fabs(got.difficulty - e.difficulty) > 1e-6) report(e, "the difficulty", text(got.difficulty), text(e.difficulty));
      if (got.scheduledDays != e.scheduledDays) report(e, "the interval", text(got.scheduledDays), text(e.scheduledDays));
      if (got.state == CardState::kReview) {
        // Due from the start of the day its interval ends on: ts-fsrs's due
        // instant falls on that day.
        const std::int64_t due = days.DueAfter(nowMs, got.scheduledDays);
        if (days.DayOf(e.dueMs - kShiftMs) != days.DayOf(due) || due > e.dueMs - kShiftMs) {
          report(e, "the due day", text(days.DayOf(due)), text(days.DayOf(e.dueMs - kShiftMs)));
        }
      } else if (got.dueMs != e.dueMs - kShiftMs) {
        report(e, "the due time", text(got.dueMs), text(e.dueMs - kShiftMs));
      }
    }
  }
  std::printf("fsrs_differential: %ld histories, %ld outcomes compared, %ld differing\n", histories, compared, differing);
  return differing == 0 && compared > 0 ? 0 : 1;
}
