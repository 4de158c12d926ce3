#include "display/screen_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "forms/monitors.h"

namespace display {
namespace {

std::vector<core::MonitorArea> Monitors() {
  std::vector<core::MonitorArea> monitors;
  forms::EnumerateMonitors([&](HMONITOR monitor) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (GetMonitorInfoW(monitor, &mi)) {
      const auto rect = [](const RECT& r) { return core::ScreenRect{r.left, r.top, r.right, r.bottom}; };
      monitors.push_back({rect(mi.rcMonitor), rect(mi.rcWork)});
    }
    return true;
  });
  return monitors;
}

// A window with a caption and a sizing frame is never made smaller or larger
// than these, whatever size it is given.
core::WindowSizeLimits SystemSizeLimits() {
  return core::WindowSizeLimits{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK),
                                GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
}

}  // namespace

core::WindowBounds FitStoredBounds(int width, int height, int left, int top) {
  return core::FitStoredBounds(width, height, left, top, Monitors(), SystemSizeLimits());
}

}  // namespace display
