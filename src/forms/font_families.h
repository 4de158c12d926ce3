#pragma once
// The font families a device context offers, one call of the visitor each,
// from inside GDI's enumeration.
#include <windows.h>

#include <functional>

namespace forms {

// Returns true to go on, false to stop the enumeration.
using FontFamilyVisitor = std::function<bool(const LOGFONTW& logFont, const TEXTMETRICW& metric, DWORD fontType)>;

// Calls `visit` for each family `wanted` selects (EnumFontFamiliesExW). An
// error the visitor throws stops the enumeration and is raised again here,
// once GDI has returned: nothing unwinds through GDI's own frames.
void EnumerateFontFamilies(HDC dc, const LOGFONTW& wanted, const FontFamilyVisitor& visit);

}  // namespace forms
