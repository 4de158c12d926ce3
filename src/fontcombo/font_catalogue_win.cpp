#include "fontcombo/font_catalogue_win.h"

#include "core/font_catalogue.h"
#include "fontcombo/font_enumeration.h"
#include "fontcombo/font_name_compare.h"
#include "forms/handles.h"
#include "resources/resource_ids.h"

namespace fontcombo {
namespace {

struct CatalogueModule {
  std::vector<core::FontFace> catalogue;
  forms::UniqueBitmap trueTypeIcon;
  forms::UniqueBitmap deviceTypeIcon;
};

// At namespace scope, not a static inside a function: nothing uses it before
// the program starts, and a function's static needs a thread-safe guard,
// which brings the runtime's guard code and the thread library's condition
// variables into the program.
CatalogueModule catalogueModule;

CatalogueModule& Module() { return catalogueModule; }

HBITMAP LoadIconBitmap(const wchar_t* name) {
  // A DIB section keeps the bitmap's own 16 colours whatever the screen's
  // depth, so XOR on the item's background gives the same result anywhere.
  return static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

void BuildFontCatalogue() {
  CatalogueModule& module = Module();
  module.trueTypeIcon.Reset(LoadIconBitmap(resources::kTrueTypeIconName));
  module.deviceTypeIcon.Reset(LoadIconBitmap(resources::kDeviceTypeIconName));

  forms::UniqueDc screen(CreateCompatibleDC(nullptr));
  const std::vector<core::EnumeratedFont> screenFonts = EnumerateFonts(screen.Get());
  const auto printerFonts = EnumerateDefaultPrinterFonts();
  module.catalogue = core::BuildFontCatalogue(screenFonts, printerFonts ? &*printerFonts : nullptr,
                                              &CompareFontNames);
}

void ReleaseFontCatalogue() {
  CatalogueModule& module = Module();
  std::vector<core::FontFace>().swap(module.catalogue);
  module.trueTypeIcon.Reset();
  module.deviceTypeIcon.Reset();
}

const std::vector<core::FontFace>& FontCatalogue() { return Module().catalogue; }
HBITMAP TrueTypeIcon() { return Module().trueTypeIcon.Get(); }
HBITMAP DeviceTypeIcon() { return Module().deviceTypeIcon.Get(); }

}  // namespace fontcombo
