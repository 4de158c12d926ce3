#pragma once
// Conversions between the program's UTF-16 text and the system's ANSI code
// page (Shift-JIS on the Japanese systems the program is made for).
#include <string>
#include <string_view>

namespace forms {

std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view bytes);

std::u16string ToU16(std::wstring_view text);
std::wstring FromU16(std::u16string_view text);

}  // namespace forms
