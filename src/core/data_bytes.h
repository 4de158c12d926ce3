// Bounded reading of the data files compiled beside the program
// (kanjidic.dat, strokes.dat): a little-endian u32 that may lie past the
// bytes, and strict UTF-8 checked and turned into UTF-16 by one walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/utf16.h"

namespace core {

inline unsigned ByteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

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

// Where the sections of a data file lie. Both files begin alike: an 8-byte
// magic, then u32 version, entry count, attribution size and records size,
// and kanjidic.dat a u32 pool size; the attribution follows the header,
// then the index (8 bytes an entry), the records and the pool, and the file
// ends where the last of them does.
struct DataLayout {
  std::size_t entryCount = 0;
  std::size_t attributionSize = 0;
  std::size_t indexOffset = 0;
  std::size_t recordsOffset = 0;
  std::size_t recordsSize = 0;
  std::size_t poolOffset = 0;  // where the file ends when it has no pool
  std::size_t poolSize = 0;
};

// The layout when the bytes start with `magic` and `version` and the
// sections' sizes add up to the bytes' size (reckoned in 64 bits, whatever
// the header says); nothing otherwise. `withPool`: the header ends with the
// pool's size.
std::optional<DataLayout> ReadDataLayout(std::string_view bytes, std::string_view magic, std::uint32_t version,
                                         bool withPool);

}  // namespace core
