#pragma once
#include <windows.h>

#include "core/window_geometry.h"

namespace display {

// The bounds to give the display window for the geometry stored in set.ini
// (Size/X, Size/Y, Pos/X, Pos/Y, any int32 values): a window that would lie
// wholly outside every monitor (one since unplugged) is moved onto the
// nearest monitor's work area, keeping its size; one only partly off screen
// is left as it is. The size comes back as stored.
core::WindowBounds FitStoredBounds(int width, int height, int left, int top);


}  // namespace display
