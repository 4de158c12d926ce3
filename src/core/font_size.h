#pragma once
// The display's font follows the window: its characters are as tall as the
// client area at every screen density.
#include <cstdint>

namespace core {

// Font size in points for a client area `clientHeight` pixels high on a
// screen of `dpi` pixels per inch: height x 72 / dpi, a half going to the
// even neighbour. At 96 dpi this is exactly height x 0.75.
int FontPointsForClientHeight(int clientHeight, int dpi);

// Character height in pixels for a size in points (what the font system is
// asked for): points x dpi / 72, rounded to nearest like MulDiv.
int CharacterHeightForPoints(int points, int dpi);

}  // namespace core
