/*
 * Fits stored window bounds to the cached screen layout.
 */
#include "display/screen_fit.h"

#include "forms/monitors.h"

namespace display {

core::WindowBounds ScreenFit::Fit(int width, int height, int left, int top) {
  // If read_ throws, layout_ stays empty and the next call retries.
  if (!layout_) layout_ = read_();
  return core::FitStoredBounds(width, height, left, top, layout_->monitors, layout_->limits);
}

}  // namespace display
