/*
 * Integer conversions between pixel heights and point sizes, with products widened to 64 bits so
 * they cannot overflow.
 */
#include "core/font_size.h"

namespace core {

int FontPointsForClientHeight(int clientHeight, int dpi) {
  if (dpi <= 0 || clientHeight <= 0) return 0;
  const std::int64_t numerator = static_cast<std::int64_t>(clientHeight) * 72;
  std::int64_t quotient = numerator / dpi;
  const std::int64_t twiceRemainder = (numerator % dpi) * 2;
  // Half to even: at 96 dpi a height of 2 gives 144 / 96 = 1, remainder 48, a tie, so the odd 1
  // becomes 2.
  if (twiceRemainder > dpi || (twiceRemainder == dpi && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

int CharacterHeightForPoints(int points, int dpi) {
  const std::int64_t product = static_cast<std::int64_t>(points) * dpi;
  // MulDiv rounds halves away from zero.
  const std::int64_t rounded = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
  return static_cast<int>(rounded);
}

}  // namespace core
