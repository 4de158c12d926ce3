/*
 * Bounded reading of little-endian numbers and strict UTF-8. DecodeStrictUtf8 takes one character
 * at a time, and both the check of a file and the conversion of a string go through it, so they
 * accept the same bytes.
 */
#include "core/data_bytes.h"

namespace core {

bool ReadU32(std::string_view bytes, std::size_t at, std::uint32_t& value) {
  // `at` is compared first, since the subtraction would wrap for an offset past the end.
  if (at > bytes.size() || bytes.size() - at < 4) return false;
  value = static_cast<std::uint32_t>(ByteAt(bytes, at)) | static_cast<std::uint32_t>(ByteAt(bytes, at + 1)) << 8 |
          static_cast<std::uint32_t>(ByteAt(bytes, at + 2)) << 16 |
          static_cast<std::uint32_t>(ByteAt(bytes, at + 3)) << 24;
  return true;
}

bool IsScalarValue(char32_t codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

bool DecodeStrictUtf8(std::string_view bytes, std::u16string* out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = ByteAt(bytes, i);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      codePoint = lead & 0x1F;
      smallest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      codePoint = lead & 0x0F;
      smallest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      codePoint = lead & 0x07;
      smallest = 0x10000;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned continuation = ByteAt(bytes, i + k);
      if ((continuation & 0xC0) != 0x80) return false;
      codePoint = codePoint << 6 | (continuation & 0x3F);
    }
    // Catches over-long forms the lead byte lets through: E0 80 80 has the right shape but decodes
    // to 0, below 0x800. F4 90 80 80 gives 0x110000 and fails as no scalar value.
    if (codePoint < smallest || !IsScalarValue(codePoint)) return false;
    if (out != nullptr) AppendCodePoint(*out, codePoint);
    i += length;
  }
  return true;
}

std::u16string CheckedUtf8ToUtf16(std::string_view bytes) {
  std::u16string text;
  // Enough for any text: one to three bytes make one unit, four make two.
  text.reserve(bytes.size());
  DecodeStrictUtf8(bytes, &text);
  return text;
}

}  // namespace core
