#pragma once
// The font faces the system reports for a device, as the catalogue takes
// them.
#include <windows.h>

#include <optional>
#include <vector>

#include "core/font_flags.h"

namespace fontcombo {

// Every face of every charset the device has, in the order the system
// reports them (one record per face and charset).
std::vector<core::EnumeratedFont> EnumerateFonts(HDC dc);

// The faces of the default printer; nullopt when the system lists no
// printer, has no default one, or the printer's information context cannot
// be opened (a printer on a server that is away, a driver that fails).
std::optional<std::vector<core::EnumeratedFont>> EnumerateDefaultPrinterFonts();

}  // namespace fontcombo
