/*
 * Paints one list item in layers: background, icon, then name. The order matters because the icon
 * is combined with the pixels beneath it and the text is written transparently, so both rely on a
 * freshly filled rectangle. The icon follows from the face's filter set, narrowed to the collected
 * filters and settled by the priority when two kinds remain.
 */
#include "fontcombo/font_name_item.h"

#include <string>

#include "fontcombo/font_catalogue_win.h"
#include "forms/code_page.h"
#include "forms/handles.h"

namespace fontcombo {
namespace {

using core::TFontNameFilter;

// Scales the bitmap from 96 dpi to the device: a 16 pixel wide icon becomes 24 wide at 144 dpi.
void DrawIcon(HDC dc, HBITMAP icon, const RECT& rect, int dpi) {
  if (!icon) return;
  BITMAP info{};
  if (!GetObjectW(icon, sizeof(info), &info)) return;
  const int width = MulDiv(info.bmWidth, dpi, 96);
  const int height = MulDiv(info.bmHeight, dpi, 96);
  forms::UniqueDc source(CreateCompatibleDC(dc));
  forms::ScopedSelect selected(source.Get(), icon);
  // XOR: the icon's black background leaves the item's colour as it is.
  const int x = rect.left + MulDiv(2, dpi, 96);
  // Centres the icon vertically: 12 pixels in an item of 20 leave 4 above.
  const int y = rect.top + (rect.bottom - rect.top - height) / 2;
  StretchBlt(dc, x, y, width, height, source.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCINVERT);
}

}  // namespace

FontIcon ChooseFontIcon(core::TFontNameFilters set, core::TFontNameFilters collectFilters,
                        TFontIconPriority priority) {
  // Masking comes before priority, so a face with both kinds still gets the TrueType icon under
  // fipPrinter when fnfPrinter is not collected.
  const core::TFontNameFilters earned = set & collectFilters;
  const bool trueType = earned.Has(TFontNameFilter::fnfTrueType);
  const bool printer = earned.Has(TFontNameFilter::fnfPrinter);
  if (priority == TFontIconPriority::fipPrinter) {
    if (printer) return FontIcon::kDevice;
    if (trueType) return FontIcon::kTrueType;
  } else {
    if (trueType) return FontIcon::kTrueType;
    if (printer) return FontIcon::kDevice;
  }
  return FontIcon::kNone;
}

void DrawFontNameItem(const forms::TItemCanvas& canvas, FaceFontCache& faceFonts, bool textFontFace,
                      core::TFontNameFilters collectFilters, RECT rect, int index,
                      const std::vector<core::FontFace>& items, TFontIconPriority iconPriority, bool iconVisible,
                      bool enabled) {
  HDC dc = canvas.dc;
  SetDCBrushColor(dc, canvas.brushColor);
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  // Checked after the fill, so an index without a face still leaves a clean background.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;

  const core::FontFace& item = items[static_cast<std::size_t>(index)];
  const std::wstring name = forms::FromU16(item.name);
  HFONT font = canvas.font->Handle(canvas.dpi);
  if (textFontFace) {
    // When the cache yields no font for the face, the control's own font stays in use.
    if (HFONT face = faceFonts.Get(canvas.font->LogFont(canvas.dpi), name)) font = face;
  }
  forms::ScopedSelect selectedFont(dc, font);

  if (iconVisible) {
    switch (ChooseFontIcon(core::FontFilterSet(items, index), collectFilters, iconPriority)) {
      case FontIcon::kTrueType:
        DrawIcon(dc, TrueTypeIcon(), rect, canvas.dpi);
        break;
      case FontIcon::kDevice:
        DrawIcon(dc, DeviceTypeIcon(), rect, canvas.dpi);
        break;
      case FontIcon::kNone:
        break;
    }
  }

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? canvas.fontColor : GetSysColor(COLOR_GRAYTEXT));
  // The text keeps its place whether or not this item has an icon, so the
  // names line up.
  rect.left += MulDiv(iconVisible ? 20 : 2, canvas.dpi, 96);
  // DT_NOPREFIX shows an ampersand in a name literally, and DT_VCENTER takes effect only together
  // with DT_SINGLELINE.
  DrawTextW(dc, name.c_str(), -1, &rect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace fontcombo
