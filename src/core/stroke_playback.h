// Where a play of the characters' strokes stands: a clock over all their
// strokes, one after another, each drawn over kStrokeMs and followed by a
// short pause, with the keys that pause it and move it by whole strokes.
// No timer here: the canvas advances it by the time that passed.
#pragma once

#include <cstddef>

namespace core {

class StrokePlayback {
 public:
  static constexpr int kStrokeMs = 400;
  static constexpr int kPauseMs = 150;

  StrokePlayback() = default;
  // A play of `total` strokes from none, running.
  explicit StrokePlayback(std::size_t total);

  std::size_t Total() const { return total_; }
  bool Playing() const { return playing_; }
  bool Finished() const { return position_ >= EndPosition(); }

  // Strokes wholly drawn.
  std::size_t Drawn() const;
  // Strokes begun: the drawn ones and the one growing, if any (what the
  // canvas counts as shown, and whose numbers show).
  std::size_t Begun() const;
  // How much of stroke Drawn() has grown, 0 to 1 (0 between strokes).
  double Growth() const;

  // The time that passed while running; running to the end stops.
  void Advance(long long milliseconds);
  // Space and a click: pauses or runs on; once finished, plays again from
  // the start.
  void PlayOrPause();
  // → and ←: one whole stroke forward or back, paused. Back from a growing
  // stroke takes that stroke away.
  void StepForward();
  void StepBack();
  // Home and End: no stroke, all strokes, paused.
  void Home();
  void End();

 private:
  static constexpr long long kCycleMs = kStrokeMs + kPauseMs;
  // The position at which `drawn` strokes are whole and the next not begun.
  static long long PositionOf(std::size_t drawn) {
    return drawn == 0 ? 0 : static_cast<long long>(drawn) * kCycleMs - kPauseMs;
  }
  long long EndPosition() const { return PositionOf(total_); }
  void PauseAt(std::size_t drawn);

  std::size_t total_ = 0;
  long long position_ = 0;  // milliseconds from the start
  bool playing_ = false;
};

}  // namespace core
