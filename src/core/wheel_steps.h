// The wheel's turns as whole steps. A notched wheel sends one delta of 120
// a notch; precision touchpads and high-resolution wheels send many small
// deltas for the same turn, which must add up to the same steps rather than
// each take a step of its own.
#pragma once

namespace core {

inline constexpr int kWheelStep = 120;  // WHEEL_DELTA

class WheelSteps {
 public:
  // Adds one message's delta; the whole steps it completes, positive for
  // a turn away from the user (up), negative towards. A turn the other way
  // drops what was left of the last one.
  int Add(int delta);

 private:
  int rest_ = 0;
};

}  // namespace core
