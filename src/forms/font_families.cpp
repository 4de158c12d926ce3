/*
 * Passes each family from GDI's enumeration to a visitor. The visitor and its error store travel
 * through LPARAM as a local of EnumerateFontFamilies, which outlives the callbacks because
 * EnumFontFamiliesExW returns only after the last one.
 */
#include "forms/font_families.h"

#include "forms/error_boundary.h"

namespace forms {
namespace {

struct Enumeration {
  const FontFamilyVisitor& visit;
  CallbackErrors errors;
};

int CALLBACK OnFamily(const LOGFONTW* logFont, const TEXTMETRICW* metric, DWORD fontType, LPARAM data) {
  auto* enumeration = reinterpret_cast<Enumeration*>(data);
  bool more = false;
  const bool ran = enumeration->errors.Run([&] { more = enumeration->visit(*logFont, *metric, fontType); });
  // Zero stops GDI, whether the visitor returned false or threw.
  return ran && more ? 1 : 0;
}

}  // namespace

void EnumerateFontFamilies(HDC dc, const LOGFONTW& wanted, const FontFamilyVisitor& visit) {
  Enumeration enumeration{visit, {}};
  LOGFONTW asked = wanted;  // the system takes a pointer to a record it may read only
  EnumFontFamiliesExW(dc, &asked, &OnFamily, reinterpret_cast<LPARAM>(&enumeration), 0);
  enumeration.errors.RethrowIfAny();
}

}  // namespace forms
