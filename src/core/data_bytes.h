// Reading the data files compiled beside the program (kanjidic.dat,
// strokes.dat, dictionary.dat), every read bounded by the bytes it is given:
// a byte or a little-endian u32 at an offset taken from the file, and strict
// UTF-8 checked and turned into UTF-16 by one walk. A mapped file is checked
// once when it is opened; an offset read from it later is still never
// followed outside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf16.h"

namespace core {

// The byte at `at`; 0 past the end, so that an offset from a file that
// lies (or changed after it was checked) reads nothing outside the bytes.
inline unsigned ByteAt(std::string_view bytes, std::size_t at) {
  return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

// Reads a u32 when all four bytes lie inside `bytes`; the caller treats
// false as damage.
bool ReadU32(std::string_view bytes, std::size_t at, std::uint32_t& value);

// A Unicode scalar value: up to U+10FFFF, no surrogate.
bool IsScalarValue(char32_t codePoint);

// Strict UTF-8 (no over-long forms, no surrogates, nothing above U+10FFFF,
// no cut sequence). Appends the text as UTF-16 to `out` when given; returns
// false at the first fault, so the same walk checks a file when it is
// opened and converts a string when it is looked up.
bool DecodeStrictUtf8(std::string_view bytes, std::u16string* out);

// The first of `count` ascending keys, read by `keyAt(index)`, that is not
// below `key` (count when none): the lookup of an index sorted by code point.
template <typename KeyAt>
std::size_t LowerBound(std::size_t count, KeyAt keyAt, char32_t key) {
  std::size_t low = 0;
  std::size_t high = count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (keyAt(middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// UTF-8 already checked whole; a fault would only cut the text short.
std::u16string CheckedUtf8ToUtf16(std::string_view bytes);

}  // namespace core
