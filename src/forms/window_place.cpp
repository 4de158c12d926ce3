/*
 * Turns a stored place into window bounds for the present monitors, and reads from a window the
 * bounds worth storing. PlaceFromStore only prepares the fallback and the layout;
 * core::PlaceWindow decides. NormalBounds gives left, top, width and height in screen coordinates,
 * whatever state the window is in.
 */
#include "forms/window_place.h"

#include "forms/monitors.h"

namespace forms {
namespace {

core::ScreenRect ToScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

core::WindowBounds PlaceFromStore(const core::StoredPlace& stored, HWND anchor, bool besideAnchor, int defaultWidth,
                                  int defaultHeight) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(anchor ? MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST)
                       : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  core::DefaultPlace fallback{defaultWidth, defaultHeight, ToScreenRect(monitor.rcWork), std::nullopt};
  RECT shown{};
  // With a null anchor GetWindowRect fails, so `beside` stays empty even when besideAnchor is set.
  if (besideAnchor && GetWindowRect(anchor, &shown)) fallback.beside = ToScreenRect(shown);
  const ScreenLayout layout = ReadScreenLayout();
  return core::PlaceWindow(stored, layout.monitors, layout.limits, fallback);
}

core::WindowBounds NormalBounds(HWND window) {
  RECT r{};
  if (!IsIconic(window) && !IsZoomed(window)) {
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  r = placement.rcNormalPosition;
  // A top-level window's normal place is in workspace coordinates, which
  // start at its monitor's work area: a task bar along the top or the left
  // moves them from the screen's.
  if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    // Tool windows skip this step, as their normal place is in screen coordinates already. For
    // others, with a task bar 40 pixels high along the top, rcWork.top - rcMonitor.top is 40, and
    // a stored top of 100 becomes 140.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor)) {
      OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
  }
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace forms
