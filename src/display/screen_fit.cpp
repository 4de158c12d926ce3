#include "display/screen_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace display {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (GetMonitorInfoW(monitor, &mi)) {
    const auto rect = [](const RECT& r) { return core::ScreenRect{r.left, r.top, r.right, r.bottom}; };
    reinterpret_cast<std::vector<core::MonitorArea>*>(data)->push_back({rect(mi.rcMonitor), rect(mi.rcWork)});
  }
  return TRUE;
}

std::vector<core::MonitorArea> Monitors() {
  std::vector<core::MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// A window with a caption and a sizing frame is never made smaller or larger
// than these, whatever size it is given.
core::WindowSizeLimits SystemSizeLimits() {
  return core::WindowSizeLimits{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK),
                                GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
}

std::int32_t ToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

core::WindowBounds FitStoredBounds(int width, int height, int left, int top) {
  return core::FitStoredBounds(width, height, left, top, Monitors(), SystemSizeLimits());
}

RECT BringOntoScreen(RECT bounds) {
  // The rectangle's far edges were formed from an int32 position and size,
  // wrapping past the int range: taken modulo 2^32 the size is the stored one.
  const auto extent = [](LONG begin, LONG end) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(begin));
  };
  const std::int32_t width = extent(bounds.left, bounds.right);
  const std::int32_t height = extent(bounds.top, bounds.bottom);
  const core::WindowBounds fitted = FitStoredBounds(width, height, bounds.left, bounds.top);
  return RECT{fitted.left, fitted.top, ToInt32(std::int64_t{fitted.left} + width),
              ToInt32(std::int64_t{fitted.top} + height)};
}

}  // namespace display
