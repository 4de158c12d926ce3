/*
 * Picks and mixes display colours from the two it is given, by weighted RGB distance and by
 * channel averages.
 */
#include "core/stroke_colors.h"

#include <algorithm>
#include <cmath>

namespace core {

double ColorDistance(Rgb a, Rgb b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(2 * dr * dr + 4 * dg * dg + 3 * db * db);
}

Rgb AccentColor(Rgb background, Rgb text) {
  constexpr Rgb kAccents[] = {{230, 30, 40}, {20, 110, 255}, {255, 140, 0}, {0, 170, 70}, {210, 0, 210}};
  Rgb best = kAccents[0];
  // Below every distance, so the first accent is taken even at 0; on a tie the earlier one stays.
  double bestDistance = -1;
  for (const Rgb& accent : kAccents) {
    const double distance = std::min(ColorDistance(accent, background), ColorDistance(accent, text));
    if (distance > bestDistance) {
      best = accent;
      bestDistance = distance;
    }
  }
  return best;
}

Rgb MiddleColor(Rgb a, Rgb b) {
  // Summed as int, so nothing wraps; the 1 rounds halves up: 0 and 255 give 128.
  return {static_cast<std::uint8_t>((a.r + b.r + 1) / 2), static_cast<std::uint8_t>((a.g + b.g + 1) / 2),
          static_cast<std::uint8_t>((a.b + b.b + 1) / 2)};
}

}  // namespace core
