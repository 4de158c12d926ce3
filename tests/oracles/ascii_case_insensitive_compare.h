// A face-name comparison for tests and benchmarks only (not part of the
// program). The program compares
// face names with CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE), which
// folds far more than ASCII letters; this stand-in folds A-Z alone and orders
// by code unit, so it needs no locale and gives the same answer everywhere.
#pragma once

#include <algorithm>
#include <string_view>

namespace oracles {

inline int AsciiCaseInsensitiveCompare(std::u16string_view a, std::u16string_view b) {
  const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; };
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t x = fold(a[i]);
    const char16_t y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace oracles
