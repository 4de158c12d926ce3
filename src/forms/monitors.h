#pragma once
// The display monitors of the desktop, one call of the visitor each, from
// inside the system's enumeration.
#include <windows.h>

#include <functional>
#include <vector>

#include "core/window_geometry.h"

namespace forms {

// Calls `visit` for each monitor (EnumDisplayMonitors); it returns true to
// go on. An error it throws stops the enumeration and is raised again here,
// once the system has returned.
void EnumerateMonitors(const std::function<bool(HMONITOR)>& visit);

// What a window's stored place is fitted against: the monitors with their
// work areas, and the system's smallest and largest window.
struct ScreenLayout {
  std::vector<core::MonitorArea> monitors;
  core::WindowSizeLimits limits;
};

// The layout as the system has it now.
ScreenLayout ReadScreenLayout();

}  // namespace forms
