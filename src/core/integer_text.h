#pragma once
// How set.ini's integer and boolean values are read: decimal with an
// optional sign, or hexadecimal after "$", "x", "X", "0x" or "0X", taken as a
// 32-bit pattern; a boolean is such an integer; and how integers are written
// as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Converts a stored integer value. Leading blanks are skipped; nothing may
// follow the digits; decimal values must lie within the signed 32-bit range,
// hexadecimal ones within 32 bits (FFFFFFFF reads as -1). Returns nothing
// when the text is not such a number.
std::optional<std::int32_t> ParseStoredInteger(std::u16string_view text);

// The value as a reader of set.ini sees it: the default when it does not convert.
std::int32_t StoredIntegerOr(std::u16string_view text, std::int32_t defaultValue);

// A stored boolean is an integer, true when it is not 0: "2" and "-1" are
// true, and words such as "true" or "false" do not convert, so they give
// the default.
bool StoredBoolOr(std::u16string_view text, bool defaultValue);

// The value in decimal: a minus sign when negative, no leading zeros. What
// set.ini stores, and what std::to_wstring gives, without the C runtime's
// printf, which std::to_wstring would bring into the program.
std::u16string DecimalText(std::int64_t value);

}  // namespace core
