// The colours of a play of the strokes, from the two the user chose for the
// display: the stroke being drawn in an accent that stands out from both,
// the strokes' numbers between the text and the background.
#pragma once

#include <cstdint>

namespace core {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How far apart two colours look, roughly: the distance in RGB weighted as
// the eye weighs the three (green most, blue least).
double ColorDistance(Rgb a, Rgb b);

// Of a few strong accents (red, blue, orange, green, magenta), the one whose
// nearer distance to the background and the text is the largest.
Rgb AccentColor(Rgb background, Rgb text);

// Halfway between the two.
Rgb MiddleColor(Rgb a, Rgb b);

}  // namespace core
