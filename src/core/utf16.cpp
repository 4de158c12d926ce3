/*
 * Splits a code point beyond 0xFFFF into a surrogate pair.
 */
#include "core/utf16.h"

namespace core {

void AppendCodePoint(std::u16string& text, char32_t codePoint) {
  if (codePoint < 0x10000) {
    text.push_back(static_cast<char16_t>(codePoint));
  } else {
    // U+20BB7 has offset 0x10BB7, giving 0xD842, then 0xDFB7.
    const char32_t offset = codePoint - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  }
}

}  // namespace core
