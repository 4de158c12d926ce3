#pragma once
// The one order of face names: case-insensitive, in the user's locale.
#include <string_view>

namespace fontcombo {

// <0, 0 or >0 as `a` sorts before, with or after `b`.
int CompareFontNames(std::u16string_view a, std::u16string_view b);

}  // namespace fontcombo
