#pragma once
// How one item of a font name combo box is drawn: the kind icon and the
// name, optionally in its own face.
#include <windows.h>

#include <vector>

#include "core/font_flags.h"
#include "fontcombo/face_font_cache.h"
#include "forms/combo_box.h"

namespace fontcombo {

// Which icon a face that has both gets. Stored by ordinal.
enum class TFontIconPriority : std::uint8_t { fipTrueType = 0, fipPrinter = 1 };

enum class FontIcon { kNone, kTrueType, kDevice };

// The icon of a face whose filter set is `set` (fnfPrinter meaning "found on
// the printer"): only kinds the combo box collects earn one.
FontIcon ChooseFontIcon(core::TFontNameFilters set, core::TFontNameFilters collectFilters,
                        TFontIconPriority priority);

// Draws item `index` of `items` into `rect` of the prepared canvas: fills
// the rectangle with the canvas's brush colour (for index -1, the empty
// selection field, that is all), puts the icon 2 pixels in when
// `iconVisible`, and writes the name 20 pixels in (2 without icons), in its
// own face when `textFontFace`, grey when not `enabled`. Offsets and the
// icon are designed at 96 dpi and scaled to the canvas's.
void DrawFontNameItem(const forms::TItemCanvas& canvas, FaceFontCache& faceFonts, bool textFontFace,
                      core::TFontNameFilters collectFilters, RECT rect, int index,
                      const std::vector<core::FontFace>& items, TFontIconPriority iconPriority, bool iconVisible,
                      bool enabled);

}  // namespace fontcombo
