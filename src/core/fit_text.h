// "Fit the whole phrase": the display's font follows the window's height as
// always, but shrinks when the phrase would run past the window's width.
#pragma once

#include <functional>
#include <string_view>

namespace core {

// Width in pixels of `text` on one line in the display's font at `points`
// (the program creates the font and measures the text, about the cost of a
// font creation each time). Expected to grow with the size roughly in
// proportion, though hinting and rounding make it neither exact nor always
// monotonic.
using TextWidthAtPoints = std::function<int(std::u16string_view text, int points)>;

// The font size for `text` with fitting on: the height rule's size
// (FontPointsForClientHeight) when the text fits `clientWidth` at it, which
// is the common case of a short word and costs one measurement; otherwise
// the largest smaller size at which the text fits. An empty text, or a
// client area too low for the height rule to give a size (0 points), gets
// the height rule's size unmeasured.
//
// The result never exceeds the height rule's size, and its measured width is
// at most clientWidth unless not even 1 point fits, when it is 1. When a
// smaller size that fits is chosen, the next size up was measured and did
// not fit, so for widths that grow with the size (never shrinking from one
// size to the next) it is exactly the largest size that fits.
//
// Each size is measured at most once. The search interpolates between the
// nearest sizes known to fit and not to fit, starting from the proportional
// estimate, and usually ends after three measurements (the height rule's
// size, the estimate, its neighbour). An end kept twice in a row counts half
// as far from the client width (the Illinois rule), so a width that curves
// does not pull every estimate to one side; and after four probes every
// other one bisects, so even widths that interpolation keeps misjudging
// take O(log size) measurements.
int FitTextPoints(std::u16string_view text, int clientWidth, int clientHeight, int dpi,
                  const TextWidthAtPoints& measure);

}  // namespace core
