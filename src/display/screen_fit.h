#pragma once
#include <windows.h>

namespace display {

// A window rectangle that lies wholly outside every monitor (one since
// unplugged) is moved onto the nearest monitor's work area, keeping its
// size; one that is only partly off screen is left as it is.
RECT BringOntoScreen(RECT bounds);

}  // namespace display
