#include "fontcombo/font_name_compare.h"

#include <windows.h>

namespace fontcombo {

int CompareFontNames(std::u16string_view a, std::u16string_view b) {
  // Face names hold at most 31 characters, so the lengths fit an int.
  const int result =
      CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                     static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                     static_cast<int>(b.size()));
  // CompareStringW answers CSTR_LESS_THAN (1), CSTR_EQUAL (2) or
  // CSTR_GREATER_THAN (3), and 0 only for arguments it refuses (a null
  // pointer an empty view may hold); code-unit order keeps the sort total then.
  if (result == 0) return a.compare(b);
  return result - CSTR_EQUAL;
}

}  // namespace fontcombo
