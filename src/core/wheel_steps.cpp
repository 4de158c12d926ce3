#include "core/wheel_steps.h"

namespace core {

int WheelSteps::Add(int delta) {
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  // A delta is a 16-bit value: the sum cannot overflow.
  rest_ += delta;
  const int steps = rest_ / kWheelStep;
  rest_ -= steps * kWheelStep;
  return steps;
}

}  // namespace core
