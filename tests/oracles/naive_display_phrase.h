// The display phrase worked out the plain way: the whole text is rewritten
// first, then trimmed, cut and trimmed again. The tests and the fuzzer check
// core::DisplayPhrase against it, and the benchmark shows what reading only
// the start of a long clipboard text saves. Not part of the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/display_phrase.h"

namespace naive {

inline bool IsPhraseBlank(char16_t c) {
  return c == u' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

inline std::u16string DisplayPhrase(std::u16string_view text) {
  std::u16string all;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (c == u'\r') {
      all += u' ';
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
      all += u' ';
    } else if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      all += c;
      all += text[++i];
    } else if (high || low) {
      all += u'\uFFFD';
    } else {
      all += c;
    }
  }
  std::size_t start = 0;
  while (start < all.size() && IsPhraseBlank(all[start])) ++start;
  std::u16string phrase = all.substr(start, core::kDisplayPhraseMaxUnits);
  const char16_t last = phrase.empty() ? u'\0' : phrase.back();
  if (last >= 0xD800 && last <= 0xDBFF) phrase.pop_back();
  while (!phrase.empty() && IsPhraseBlank(phrase.back())) phrase.pop_back();
  return phrase;
}

}  // namespace naive
