#pragma once
// A window's stored place on the screens as they are now (core::PlaceWindow
// has the rules), and the place to store for it.
#include <windows.h>

#include "core/window_place.h"

namespace forms {

// Where a window with `stored` goes: the default (`defaultWidth` by
// `defaultHeight`) on the work area of the monitor `anchor` is on, beside
// `anchor` when `besideAnchor`, else in that work area's middle.
core::WindowBounds PlaceFromStore(const core::StoredPlace& stored, HWND anchor, bool besideAnchor, int defaultWidth,
                                  int defaultHeight);

// The rectangle `window` is restored to, in screen coordinates: its own
// while it is neither maximised nor minimised, else the one it had before.
core::WindowBounds NormalBounds(HWND window);

}  // namespace forms
