// UTF-16 code units and code points: the one place the surrogate pairs of
// characters beyond the BMP (rare kanji such as U+20BB7) are made.
#pragma once

#include <string>

namespace core {

// Appends one code point as UTF-16 (a pair beyond the BMP).
void AppendCodePoint(std::u16string& text, char32_t codePoint);

// The code points as UTF-16.
template <typename CodePoints>
std::u16string FromCodePoints(const CodePoints& codePoints) {
  std::u16string text;
  for (const char32_t codePoint : codePoints) AppendCodePoint(text, codePoint);
  return text;
}

}  // namespace core
