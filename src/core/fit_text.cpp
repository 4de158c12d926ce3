#include "core/fit_text.h"

#include <algorithm>
#include <cstdint>

#include "core/font_size.h"

namespace core {
namespace {

// Probes that may follow the interpolation alone before every other probe
// bisects instead. Widths close to proportional need one to three; a width
// that interpolation misjudges again and again (steps, jitter larger than a
// size's growth) is then still bracketed in logarithmic time.
constexpr int kFreeInterpolations = 4;

}  // namespace

int FitTextPoints(std::u16string_view text, int clientWidth, int clientHeight, int dpi,
                  const TextWidthAtPoints& measure) {
  const int heightPoints = FontPointsForClientHeight(clientHeight, dpi);
  if (heightPoints <= 0 || text.empty()) return heightPoints;

  const std::int64_t width = clientWidth;
  const std::int64_t topWidth = measure(text, heightPoints);
  if (topWidth <= width) return heightPoints;

  // The smallest size known not to fit and the largest known to fit. Size 0
  // stands in for "none fits yet", as if it measured 0 pixels: the first
  // interpolation is then the proportional estimate. The interpolation
  // weighs each end by how far its width is from the client width.
  int hi = heightPoints;
  int lo = 0;
  std::int64_t hiExcess = topWidth - width;  // > 0
  std::int64_t loShortfall = width;          // >= 0 once a size fits
  int lastMoved = 0;                         // +1 lo moved, -1 hi moved
  for (int probe = 0; hi - lo > 1; ++probe) {
    int points = lo + (hi - lo) / 2;
    const bool interpolate = probe < kFreeInterpolations || probe % 2 == 0;
    if (interpolate && loShortfall >= 0 && loShortfall + hiExcess > 0) {
      const std::int64_t offset = loShortfall * (hi - lo) / (loShortfall + hiExcess);
      points = static_cast<int>(std::clamp<std::int64_t>(lo + offset, lo + 1, hi - 1));
    }
    const std::int64_t measured = measure(text, points);
    if (measured <= width) {
      lo = points;
      loShortfall = width - measured;
      // The same end kept twice: a curved width pulls every estimate to
      // one side, so the kept end counts half as far (the Illinois rule).
      if (lastMoved == 1) hiExcess /= 2;
      lastMoved = 1;
    } else {
      hi = points;
      hiExcess = measured - width;
      if (lastMoved == -1) loShortfall /= 2;
      lastMoved = -1;
    }
  }
  return std::max(lo, 1);
}

}  // namespace core
