#pragma once
// Conversions between the program's UTF-16 text and the system's ANSI code
// page (Shift-JIS on the Japanese systems the program is made for). The code
// page can be named instead, so that tests on a Japanese system can show what
// a Western one (1252) does.
#include <optional>
#include <string>
#include <string_view>

namespace forms {

inline constexpr unsigned kAnsiCodePage = 0;  // CP_ACP: the system's

std::string ToAnsi(std::wstring_view text, unsigned codePage = kAnsiCodePage);
std::wstring FromAnsi(std::string_view bytes, unsigned codePage = kAnsiCodePage);
// Nothing when the bytes are no text of the code page (a cut double-byte
// character, a byte the code page does not use).
std::optional<std::wstring> FromAnsiExact(std::string_view bytes, unsigned codePage = kAnsiCodePage);

// Whether the code page holds the text exactly: no character replaced by the
// default one ('?'), none by a look-alike ("best fit": é to e, ¥ to \), and
// the bytes give back the very same text.
bool AnsiCanHold(std::wstring_view text, unsigned codePage = kAnsiCodePage);

std::u16string ToU16(std::wstring_view text);
std::wstring FromU16(std::u16string_view text);

}  // namespace forms
