/*
 * Derives all that is shown from one millisecond position, cut into cycles of 550: 400 of drawing,
 * then 150 of pause. Advance moves the position while playing, and the step and jump keys go
 * through PauseAt, which sets it to the start or a stroke's end and stops. No pause follows the
 * last stroke.
 */
#include "core/stroke_playback.h"

#include <algorithm>

namespace core {

StrokePlayback::StrokePlayback(std::size_t total) : total_(total), playing_(total > 0) {}

std::size_t StrokePlayback::Drawn() const {
  if (Finished()) return total_;
  const auto cycles = static_cast<std::size_t>(position_ / kCycleMs);
  return cycles + (position_ % kCycleMs >= kStrokeMs ? 1 : 0);
}

std::size_t StrokePlayback::Begun() const {
  if (Finished()) return total_;
  const auto cycles = static_cast<std::size_t>(position_ / kCycleMs);
  return cycles + (position_ % kCycleMs > 0 ? 1 : 0);
}

double StrokePlayback::Growth() const {
  if (Finished()) return 0;
  const long long into = position_ % kCycleMs;
  return into < kStrokeMs ? static_cast<double>(into) / kStrokeMs : 0;
}

void StrokePlayback::Advance(long long milliseconds) {
  if (!playing_ || milliseconds <= 0) return;
  position_ = std::min(position_ + milliseconds, EndPosition());
  if (Finished()) playing_ = false;
}

void StrokePlayback::PlayOrPause() {
  if (Finished()) {
    position_ = 0;
    playing_ = total_ > 0;
  } else {
    playing_ = !playing_;
  }
}

void StrokePlayback::PauseAt(std::size_t drawn) {
  position_ = PositionOf(std::min(drawn, total_));
  playing_ = false;
}

void StrokePlayback::StepForward() { PauseAt(Drawn() + 1); }

void StrokePlayback::StepBack() {
  const std::size_t drawn = Drawn();
  // At 700 ms one stroke is drawn and a second is growing, so this goes to 400; from 400 it goes
  // to 0.
  PauseAt(Begun() > drawn ? drawn : (drawn > 0 ? drawn - 1 : 0));
}

void StrokePlayback::Home() { PauseAt(0); }

void StrokePlayback::End() { PauseAt(total_); }

}  // namespace core
