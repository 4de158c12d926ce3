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

CatalogueModule& Module() {
  static CatalogueModule module;
  return module;
}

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
