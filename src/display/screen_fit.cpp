#include "display/screen_fit.h"

#include "forms/monitors.h"

namespace display {

ScreenLayout ReadScreenLayout() {
  ScreenLayout layout;
  forms::EnumerateMonitors([&](HMONITOR monitor) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (GetMonitorInfoW(monitor, &mi)) {
      const auto rect = [](const RECT& r) { return core::ScreenRect{r.left, r.top, r.right, r.bottom}; };
      layout.monitors.push_back({rect(mi.rcMonitor), rect(mi.rcWork)});
    }
    return true;
  });
  // A window with a caption and a sizing frame is never made smaller or
  // larger than these, whatever size it is given.
  layout.limits = core::WindowSizeLimits{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK),
                                         GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return layout;
}

core::WindowBounds ScreenFit::Fit(int width, int height, int left, int top) {
  if (!layout_) layout_ = read_();
  return core::FitStoredBounds(width, height, left, top, layout_->monitors, layout_->limits);
}

}  // namespace display
