/*
 * Packs a phrase into a block of bytes behind a fixed header, and unpacks such a block again. Both
 * directions apply the same size limit and the same text check, so a block that one makes is
 * accepted by the other.
 */
#include "core/handover.h"

namespace core {
namespace {

// The length is given because the literal holds zero bytes: without it the view would end after
// five.
constexpr std::string_view kHeader{"MHRK\x01\x00\x00\x00", 8};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// No U+0000 (the Win32 side may meet the text as a C string) and every
// surrogate in a pair.
bool IsSendable(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0 || IsLowSurrogate(c)) return false;
    if (IsHighSurrogate(c)) {
      if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> EncodeHandover(std::u16string_view phrase) {
  // Dividing the limit, not doubling the size, cannot overflow; it allows (65536 - 8) / 2 = 32764
  // units.
  if (phrase.size() > (kHandoverMaxBytes - kHeader.size()) / 2 || !IsSendable(phrase)) return std::nullopt;
  std::string bytes(kHeader);
  bytes.reserve(kHeader.size() + 2 * phrase.size());
  for (char16_t unit : phrase) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::optional<std::u16string> DecodeHandover(std::uint64_t tag, std::string_view bytes) {
  if (tag != kHandoverTag || bytes.size() > kHandoverMaxBytes || !bytes.starts_with(kHeader) ||
      bytes.size() % 2 != 0) {
    return std::nullopt;
  }
  bytes.remove_prefix(kHeader.size());
  std::u16string phrase(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    // Plain char may be signed: 0xE3 would widen to a negative number and spoil the high byte.
    const unsigned low = static_cast<unsigned char>(bytes[2 * i]);
    const unsigned high = static_cast<unsigned char>(bytes[2 * i + 1]);
    phrase[i] = static_cast<char16_t>(high << 8 | low);
  }
  if (!IsSendable(phrase)) return std::nullopt;
  return phrase;
}

}  // namespace core
