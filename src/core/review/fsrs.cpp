#include "core/review/fsrs.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace core::review {
namespace {

constexpr double kStabilityLowest = 0.001;
constexpr double kStabilityHighest = 36'500;

int Grade(Rating rating) { return static_cast<int>(rating); }

// mingw-w64 links its own pow and exp, on the x87 unit, in front of the C
// runtime's: under Wine pow took 140 ns against the runtime's 30, most of
// a long log's replay. The runtime's (msvcrt.dll, imported anyway) are used.
#if defined(__MINGW32__)
#if defined(_WIN64)
extern "C" double (*RuntimePow)(double, double) __asm__("__imp_pow");
extern "C" double (*RuntimeExp)(double) __asm__("__imp_exp");
#else
extern "C" double (*RuntimePow)(double, double) __asm__("__imp__pow");
extern "C" double (*RuntimeExp)(double) __asm__("__imp__exp");
#endif
double Pow(double x, double y) { return RuntimePow(x, y); }
double Exp(double x) { return RuntimeExp(x); }
#else
double Pow(double x, double y) { return std::pow(x, y); }
double Exp(double x) { return std::exp(x); }
#endif

// Half up, as the reference rounds its intervals and step minutes.
std::int32_t RoundHalfUp(double value) { return static_cast<std::int32_t>(std::floor(value + 0.5)); }

// The reference keeps its memory states and retrievability to 8 decimals;
// so do we, or a card's stability drifts from its by 1e-5 after years.
// Half up, as JavaScript's toFixed(8) has it for these values. Every value
// rounded lies within +-1e6: the cast is exact there, and much faster than
// the library's rounding.
double Round8(double value) {
  const double scaled = value * 1e8 + 0.5;
  auto whole = static_cast<std::int64_t>(scaled);
  if (static_cast<double>(whole) > scaled) --whole;
  return static_cast<double>(whole) / 1e8;
}

// A step's minutes for `rating` at step `step` of `steps`: Again goes back
// to the first, Hard stays and waits the first two steps' mean (half as long
// again as a single step), Good goes on; nothing when the answer leaves the
// steps.
struct StepMove {
  bool stays = false;
  std::uint8_t step = 0;
  std::int32_t minutes = 0;
};

StepMove MoveStep(std::span<const std::int32_t> steps, std::uint8_t step, Rating rating) {
  if (steps.empty() || rating == Rating::kEasy) return {};
  switch (rating) {
    case Rating::kAgain:
      return {true, 0, steps[0]};
    case Rating::kHard:
      return {true, step, steps.size() > 1 ? RoundHalfUp((steps[0] + steps[1]) / 2.0) : RoundHalfUp(steps[0] * 1.5)};
    default: {
      const std::size_t next = static_cast<std::size_t>(step) + 1;
      if (next >= steps.size()) return {};
      return {true, static_cast<std::uint8_t>(next), steps[next]};
    }
  }
}

}  // namespace

double RetentionOr(std::u16string_view text) {
  constexpr double kDefault = SchedulerSettings{}.retention;
  if (text.starts_with(u"0")) text.remove_prefix(1);
  if (!text.starts_with(u".") || text.size() < 2 || text.size() > 10) return kDefault;
  double value = 0, scale = 0.1;
  for (const char16_t c : text.substr(1)) {
    if (c < u'0' || c > u'9') return kDefault;
    value += (c - u'0') * scale;
    scale /= 10;
  }
  // A little leeway for the decimal fractions' rounding at the ends.
  return value >= kRetentionLowest - 1e-9 && value <= kRetentionHighest + 1e-9 ? value : kDefault;
}

Scheduler::Scheduler(const SchedulerSettings& settings)
    : settings_(settings),
      decay_(-settings.w[20]),
      // The curve passes 0.9 at one stability: R(S, S) = 0.9.
      factor_(Round8(Pow(0.9, 1.0 / decay_) - 1.0)),
      intervalFactor_((Pow(settings.retention, 1.0 / decay_) - 1.0) / factor_),
      easyDifficulty_(Round8(InitialDifficulty(Rating::kEasy))),
      recallGrowth_(Exp(settings.w[8])),
      lapseCap_(Exp(settings.w[17] * settings.w[18])) {
  for (int grade = 1; grade <= 4; ++grade) sameDay_[grade - 1] = Exp(settings.w[17] * (grade - 3 + settings.w[18]));
}

double Scheduler::Retrievability(double days, double stability) const {
  return Round8(Pow(1.0 + factor_ * days / stability, decay_));
}

std::int32_t Scheduler::IntervalDays(double stability) const {
  const double days = std::round(stability * intervalFactor_);
  return static_cast<std::int32_t>(std::clamp(days, 1.0, static_cast<double>(settings_.maximumDays)));
}

double Scheduler::InitialDifficulty(Rating rating) const {
  const auto& w = settings_.w;
  return w[4] - Exp(w[5] * (Grade(rating) - 1)) + 1.0;
}

double Scheduler::NextDifficulty(double difficulty, Rating rating) const {
  const auto& w = settings_.w;
  const double change = -w[6] * (Grade(rating) - 3);
  // The change shrinks as difficulty nears its top, then the value is
  // drawn a little toward an easy first answer's.
  const double damped = Round8(difficulty + change * (10.0 - difficulty) / 9.0);
  return std::clamp(Round8(w[7] * easyDifficulty_ + (1.0 - w[7]) * damped), 1.0, 10.0);
}

double Scheduler::MemoryAfter(const Card& card, Rating rating, std::int64_t days, double* difficulty) const {
  const auto& w = settings_.w;
  const int grade = Grade(rating);
  if (card.state == CardState::kNew) {
    *difficulty = std::clamp(Round8(InitialDifficulty(rating)), 1.0, 10.0);
    return std::clamp(w[grade - 1], kStabilityLowest, kStabilityHighest);
  }
  const double s = card.stability;
  const double d = card.difficulty;
  *difficulty = NextDifficulty(d, rating);
  double next;
  if (days == 0) {
    // Same day: a short-term change that only Again lowers.
    double increase = sameDay_[grade - 1] * Pow(s, -w[19]);
    if (rating != Rating::kAgain) increase = std::max(increase, 1.0);
    next = s * increase;
  } else {
    const double r = Retrievability(static_cast<double>(days), s);
    if (rating == Rating::kAgain) {
      const double forgotten = w[11] * Pow(d, -w[12]) * (Pow(s + 1.0, w[13]) - 1.0) * Exp((1.0 - r) * w[14]);
      next = std::min(forgotten, s / lapseCap_);
    } else {
      const double hard = rating == Rating::kHard ? w[15] : 1.0;
      const double easy = rating == Rating::kEasy ? w[16] : 1.0;
      next = s * (1.0 + recallGrowth_ * (11.0 - d) * Pow(s, -w[9]) * (Exp((1.0 - r) * w[10]) - 1.0) * hard * easy);
    }
  }
  return Round8(std::clamp(next, kStabilityLowest, kStabilityHighest));
}

Card Scheduler::Next(const Card& card, Rating rating, std::int64_t nowMs, std::int64_t today) const {
  return Advance(card, rating, nowMs, today, true);
}

Card Scheduler::Replay(const Card& card, Rating rating, std::int64_t nowMs, std::int64_t today) const {
  return Advance(card, rating, nowMs, today, false);
}

Card Scheduler::Advance(const Card& card, Rating rating, std::int64_t nowMs, std::int64_t today, bool interval) const {
  const std::int64_t elapsed = card.state == CardState::kNew ? 0 : std::max<std::int64_t>(0, today - card.lastDay);
  Card next = card;
  next.stability = MemoryAfter(card, rating, elapsed, &next.difficulty);
  next.lastDay = today;
  next.lastReviewMs = nowMs;
  next.reps = card.reps + 1;

  const bool relearning = card.state == CardState::kReview || card.state == CardState::kRelearning;
  const std::span<const std::int32_t> steps =
      relearning ? std::span<const std::int32_t>(kRelearningStepsMinutes) : std::span<const std::int32_t>(kLearningStepsMinutes);
  if (card.state == CardState::kReview && rating == Rating::kAgain) next.lapses = card.lapses + 1;

  const std::uint8_t step = card.state == CardState::kNew || card.state == CardState::kReview ? 0 : card.step;
  // A card in review goes into the steps only when forgotten.
  const StepMove move = card.state == CardState::kReview && rating != Rating::kAgain ? StepMove{} : MoveStep(steps, step, rating);
  if (move.stays) {
    next.state = relearning ? CardState::kRelearning : CardState::kLearning;
    next.step = move.step;
    next.scheduledDays = 0;
    next.dueMs = nowMs + move.minutes * kMinuteMs;
    return next;
  }

  // Into (or on in) review. From review, the intervals keep the order of
  // the answers: Hard no longer than Good, Good past Hard, Easy past Good,
  // each past the one before even beyond the longest interval, as the
  // reference has it. Out of the steps each answer's interval is its own.
  next.state = CardState::kReview;
  next.step = 0;
  next.dueMs = 0;
  next.scheduledDays = 0;
  if (!interval) return next;
  auto intervalAfter = [&](Rating r) {
    double difficulty;
    return IntervalDays(MemoryAfter(card, r, elapsed, &difficulty));
  };
  std::int32_t days = IntervalDays(next.stability);
  if (card.state == CardState::kReview) {
    const std::int32_t goodAlone = rating == Rating::kGood ? days : intervalAfter(Rating::kGood);
    const std::int32_t hard = std::min(rating == Rating::kHard ? days : intervalAfter(Rating::kHard), goodAlone);
    const std::int32_t good = std::max(goodAlone, hard + 1);
    if (rating == Rating::kHard) days = hard;
    if (rating == Rating::kGood) days = good;
    if (rating == Rating::kEasy) days = std::max(days, good + 1);
  }
  next.scheduledDays = days;
  return next;
}

}  // namespace core::review
