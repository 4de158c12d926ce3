/*
 * Walks the display monitors through a C callback that gets the visitor and an error holder by way
 * of its LPARAM. What the visitor throws waits in the holder until EnumDisplayMonitors has
 * returned, because an exception must not unwind through the system's frames. ReadScreenLayout
 * uses the same walk to gather the monitor areas and then adds the window size limits.
 */
#include "forms/monitors.h"

#include "forms/error_boundary.h"

namespace forms {
namespace {

struct Enumeration {
  const std::function<bool(HMONITOR)>& visit;
  CallbackErrors errors;
};

BOOL CALLBACK OnMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* enumeration = reinterpret_cast<Enumeration*>(data);
  bool more = false;
  const bool ran = enumeration->errors.Run([&] { more = enumeration->visit(monitor); });
  return ran && more;
}

}  // namespace

void EnumerateMonitors(const std::function<bool(HMONITOR)>& visit) {
  Enumeration enumeration{visit, {}};
  EnumDisplayMonitors(nullptr, nullptr, &OnMonitor, reinterpret_cast<LPARAM>(&enumeration));
  enumeration.errors.RethrowIfAny();
}

ScreenLayout ReadScreenLayout() {
  ScreenLayout layout;
  EnumerateMonitors([&](HMONITOR monitor) {
    MONITORINFO mi{};
    // GetMonitorInfoW needs cbSize set beforehand; a monitor it fails for is left out and the walk
    // goes on.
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

}  // namespace forms
