/*
 * Asks the system for the font faces of a device and copies each report into an EnumeratedFont
 * record. For the default printer, functions looked up in the spooler library first establish that
 * a printer is listed and which one is the default; an information context opened on that name
 * then goes through the same enumeration as any other device. No printer, no default name or no
 * context gives nullopt, which callers can tell from an empty list of faces.
 */
#include "fontcombo/font_enumeration.h"

#include <winspool.h>

#include <cwchar>
#include <string>

#include "forms/font_families.h"
#include "forms/handles.h"
#include "forms/system_library.h"

namespace fontcombo {
namespace {

bool SystemListsPrinter(const forms::SystemLibrary& spooler) {
  auto* enumPrinters = spooler.Function<decltype(EnumPrintersW)>("EnumPrintersW");
  if (!enumPrinters) return false;
  constexpr DWORD kFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD count = 0;
  // With no buffer this call can only report the bytes required, so its result is ignored and
  // `needed` is tested instead.
  enumPrinters(kFlags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return false;
  std::vector<BYTE> buffer(needed);
  // The printer list may have grown since the sizing call; the buffer is then too small and the
  // answer is false, without a retry.
  if (!enumPrinters(kFlags, nullptr, 4, buffer.data(), needed, &needed, &count)) return false;
  return count > 0;
}

std::optional<std::wstring> DefaultPrinterName(const forms::SystemLibrary& spooler) {
  auto* getDefaultPrinter = spooler.Function<decltype(GetDefaultPrinterW)>("GetDefaultPrinterW");
  if (!getDefaultPrinter) return std::nullopt;
  DWORD size = 0;
  getDefaultPrinter(nullptr, &size);
  if (size == 0) return std::nullopt;
  std::wstring name(size, L'\0');
  if (!getDefaultPrinter(name.data(), &size)) return std::nullopt;
  // The reported size counts the terminating NUL: for "PDF" it is 4, and the string must shrink to
  // 3 characters.
  name.resize(wcsnlen(name.c_str(), name.size()));
  return name;
}

}  // namespace

std::vector<core::EnumeratedFont> EnumerateFonts(HDC dc) {
  std::vector<core::EnumeratedFont> fonts;
  // An all-zero LOGFONT with DEFAULT_CHARSET asks for every face in every
  // charset it supports.
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  forms::EnumerateFontFamilies(dc, wanted, [&](const LOGFONTW& logFont, const TEXTMETRICW& metric, DWORD fontType) {
    // lfFaceName is NUL-terminated by the system, but its array bounds the
    // length all the same.
    const std::size_t length = wcsnlen(logFont.lfFaceName, std::size(logFont.lfFaceName));
    core::EnumeratedFont font;
    font.faceName.assign(logFont.lfFaceName, logFont.lfFaceName + length);
    font.fontType = fontType;
    font.charSet = metric.tmCharSet;
    font.pitchAndFamily = metric.tmPitchAndFamily;
    fonts.push_back(std::move(font));
    return true;
  });
  return fonts;
}

std::optional<std::vector<core::EnumeratedFont>> EnumerateDefaultPrinterFonts() {
  // The spooler is needed for this one question at start-up only.
  const forms::SystemLibrary spooler(L"winspool.drv");
  if (!SystemListsPrinter(spooler)) return std::nullopt;
  const std::optional<std::wstring> name = DefaultPrinterName(spooler);
  if (!name) return std::nullopt;
  forms::UniqueDc printer(CreateICW(L"WINSPOOL", name->c_str(), nullptr, nullptr));
  if (!printer) return std::nullopt;
  return EnumerateFonts(printer.Get());
}

}  // namespace fontcombo
