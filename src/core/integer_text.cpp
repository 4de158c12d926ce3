/*
 * Turns stored text into 32-bit integers and booleans, and integers back into decimal text.
 * ParseStoredInteger drops leading blanks, picks the base from the prefix and hands the rest to
 * ParseHex or ParseDecimal. Both readers with a default go through it, so they agree on what
 * converts. A failed conversion travels as an empty optional, and nothing is kept between calls.
 */
#include "core/integer_text.h"

#include <iterator>

namespace core {
namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::optional<std::int32_t> ParseHex(std::u16string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char16_t c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(d);
    // Tested after each digit, so the value stays below 2^36 and cannot wrap, however many digits
    // follow; leading zeros do no harm.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::u16string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" converts, "2147483648" does not.
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - u'0');
    if (value > limit) return std::nullopt;
  }
  // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
  const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(value)
                                            : static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(signedValue);
}

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) {
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // No sign goes with a hexadecimal prefix: "-$10" falls through to ParseDecimal, which stops at
  // the "$", and "$-10" fails in ParseHex.
  if (text.front() == u'$' || text.front() == u'x' || text.front() == u'X') {
    return ParseHex(text.substr(1));
  }
  if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    return ParseHex(text.substr(2));
  }
  return ParseDecimal(text);
}

std::int32_t StoredIntegerOr(std::u16string_view text, std::int32_t defaultValue) {
  return ParseStoredInteger(text).value_or(defaultValue);
}

bool StoredBoolOr(std::u16string_view text, bool defaultValue) {
  const std::optional<std::int32_t> value = ParseStoredInteger(text);
  return value ? *value != 0 : defaultValue;
}

std::u16string DecimalText(std::int64_t value) {
  // In unsigned arithmetic, so that the most negative value has a magnitude.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The largest magnitude, 9223372036854775808, has 19 digits. They are filled in from the end,
  // since division yields the lowest digit first.
  char16_t digits[20];
  char16_t* first = std::end(digits);
  do {
    *--first = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::u16string text;
  if (value < 0) text += u'-';
  text.append(first, std::end(digits));
  return text;
}

}  // namespace core
