#pragma once
// The process-wide font catalogue and the two icon bitmaps that font name
// combo boxes draw with. Built once at process start, before any window,
// and read-only until it is released at the end.
#include <windows.h>

#include <vector>

#include "core/font_flags.h"

namespace fontcombo {

// Enumerates the screen's faces and those of the default printer (when
// the system lists a printer and its information context opens; otherwise
// the catalogue holds the screen's faces only) and loads the icons.
void BuildFontCatalogue();
// Releases the catalogue, then the TrueType icon, then the device icon.
void ReleaseFontCatalogue();

// Sorted by CompareFontNames; empty before BuildFontCatalogue.
const std::vector<core::FontFace>& FontCatalogue();
// 16 x 16 bitmaps on black, drawn by XOR; null before BuildFontCatalogue.
HBITMAP TrueTypeIcon();
HBITMAP DeviceTypeIcon();

}  // namespace fontcombo
