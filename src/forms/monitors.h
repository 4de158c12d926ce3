#pragma once
// The display monitors of the desktop, one call of the visitor each, from
// inside the system's enumeration.
#include <windows.h>

#include <functional>

namespace forms {

// Calls `visit` for each monitor (EnumDisplayMonitors); it returns true to
// go on. An error it throws stops the enumeration and is raised again here,
// once the system has returned.
void EnumerateMonitors(const std::function<bool(HMONITOR)>& visit);

}  // namespace forms
