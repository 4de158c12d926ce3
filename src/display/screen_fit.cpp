#include "display/screen_fit.h"

#include <algorithm>

namespace display {

RECT BringOntoScreen(RECT bounds) {
  if (MonitorFromRect(&bounds, MONITOR_DEFAULTTONULL)) return bounds;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!GetMonitorInfoW(MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST), &mi)) return bounds;
  const RECT& work = mi.rcWork;
  const LONG width = bounds.right - bounds.left;
  const LONG height = bounds.bottom - bounds.top;
  const LONG left = std::max(work.left, std::min(bounds.left, work.right - width));
  const LONG top = std::max(work.top, std::min(bounds.top, work.bottom - height));
  return RECT{left, top, left + width, top + height};
}

}  // namespace display
