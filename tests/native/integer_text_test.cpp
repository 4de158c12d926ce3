// How set.ini's integer and boolean values are read, and integers written.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/integer_text.h"

namespace {

// Gives the trace a printable form of the case; units outside ASCII, such as a full-width digit,
// show as '?'.
std::string Label(const char16_t* text) {
  std::string label;
  for (const char16_t* p = text; *p; ++p) label += *p < 0x80 ? static_cast<char>(*p) : '?';
  return label;
}

struct IntegerCase {
  const char16_t* text;
  // Empty when the text does not convert, which is a different answer from 0.
  std::optional<std::int32_t> expected;
};

TEST(StoredIntegerTest, ConvertsTheFormsTheProgramAccepts) {
  // Hexadecimal gives the 32 bits as they stand, so $FFFFFFFF is -1 and $80000000 is INT32_MIN,
  // while the same range in decimal is refused from 2147483648 on. Leading zeros do not count
  // towards the eight digits: $00000000FF is 255 but $100000000 is too large. Blanks may come
  // before the number, not after it, and a sign does not go with a hexadecimal prefix.
  const IntegerCase cases[] = {
      {u"442", 442},
      {u"0x1BA", 442},
      {u"0X1ba", 442},
      {u"$1BA", 442},
      {u"x1BA", 442},
      {u"X1ba", 442},
      {u" 442", 442},
      {u"\t 442", 442},
      {u"+442", 442},
      {u"500", 500},
      {u"-20", -20},
      {u"0", 0},
      {u"-0", 0},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"00000000442", 442},
      {u"FFFFFFFF", std::nullopt},  // hexadecimal needs its prefix
      {u"$FFFFFFFF", -1},
      {u"0xFFFFFFFF", -1},
      {u"$80000000", INT32_MIN},
      {u"$7FFFFFFF", 2147483647},
      {u"$00000000FF", 255},
      {u"$100000000", std::nullopt},
      {u"442px", std::nullopt},
      {u"4.42E2", std::nullopt},
      {u"442.0", std::nullopt},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u" ", std::nullopt},
      {u"+", std::nullopt},
      {u"-", std::nullopt},
      {u"$", std::nullopt},
      {u"0x", std::nullopt},
      {u"x", std::nullopt},
      {u"-$1", std::nullopt},
      {u"442 ", std::nullopt},
      {u"4 42", std::nullopt},
      {u"true", std::nullopt},
      {u"$G", std::nullopt},
      {u"０", std::nullopt},  // full-width digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Label(c.text));
    EXPECT_EQ(core::ParseStoredInteger(c.text), c.expected);
  }
}

TEST(StoredIntegerTest, UnreadableValuesGiveTheDefault) {
  const char16_t* unreadable[] = {u"", u"442px", u"4.42E2", u"2147483648", u"abc"};
  for (const char16_t* text : unreadable) {
    // Two defaults are tried, so that a fixed fallback value could not pass for the caller's.
    EXPECT_EQ(core::StoredIntegerOr(text, 442), 442);
    EXPECT_EQ(core::StoredIntegerOr(text, -7), -7);
  }
  EXPECT_EQ(core::StoredIntegerOr(u"500", 442), 500);
}

// Booleans are integers, true when not 0; what does not convert gives the
// default, whichever it is.
TEST(StoredBoolTest, NonZeroIntegersAreTrueAndUnreadableTextGivesTheDefault) {
  struct BoolCase {
    const char16_t* text;
    bool defaultValue;
    bool expected;
  };
  // Rows that convert have the opposite default, so the result cannot have come from it. "256" and
  // "$100" have a low byte of 0 and must still be true, which a conversion through one byte would
  // get wrong. "1 " and "0 " show that a blank at the end makes the text unreadable: both give the
  // default, not the digit's value.
  const BoolCase cases[] = {
      {u"0", true, false},          {u"1", false, true},          {u"2", false, true},
      {u"-1", false, true},         {u"256", false, true},        {u"$100", false, true},
      {u"$80000000", false, true},  {u"0x0", true, false},        {u"-0", true, false},
      {u"00", true, false},         {u" 0", true, false},         {u"\t1", false, true},
      {u"true", true, true},        {u"true", false, false},      {u"false", true, true},
      {u"false", false, false},     {u"", true, true},            {u"", false, false},
      {u"1 ", false, false},        {u"0 ", true, true},          {u"2147483648", false, false},
      {u"2147483648", true, true},  {u"0x", false, false},        {u"\uff11", false, false},
  };
  for (const auto& c : cases) {
    // Some texts appear twice, once with each default, so the trace names the default too.
    SCOPED_TRACE(Label(c.text) + (c.defaultValue ? " (default true)" : " (default false)"));
    EXPECT_EQ(core::StoredBoolOr(c.text, c.defaultValue), c.expected);
  }
}

TEST(DecimalTextTest, WritesWhatStdToWstringWrites) {
  struct Case {
    std::int64_t value;
    const char16_t* expected;
  };
  // INT64_MIN has no positive counterpart in 64 bits, so code that first negates a negative number
  // would overflow on it. UINT32_MAX shows that the value is not cut to 32 bits.
  const Case cases[] = {
      {0, u"0"},
      {7, u"7"},
      {-7, u"-7"},
      {10, u"10"},
      {-10, u"-10"},
      {442, u"442"},
      {1000000, u"1000000"},
      {INT32_MAX, u"2147483647"},
      {INT32_MIN, u"-2147483648"},
      {UINT32_MAX, u"4294967295"},
      {INT64_MAX, u"9223372036854775807"},
      {INT64_MIN, u"-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    EXPECT_EQ(core::DecimalText(c.value), std::u16string(c.expected));
    const std::wstring reference = std::to_wstring(c.value);
    // Digits and the minus sign are ASCII, so the copy from wchar_t to char16_t loses nothing,
    // whatever the width of wchar_t.
    EXPECT_EQ(core::DecimalText(c.value), std::u16string(reference.begin(), reference.end()));
  }
}

// What the program writes into set.ini reads back as the same value.
TEST(DecimalTextTest, ReadsBackAsTheSameStoredInteger) {
  // Besides both ends of the range, the list has the steps from 9 to 10 and from 99 to 100, where
  // the text gains a digit.
  const std::int32_t values[] = {INT32_MIN, INT32_MIN + 1, -442, -1, 0, 1, 9, 10, 99, 100, 442, INT32_MAX - 1, INT32_MAX};
  for (const std::int32_t value : values) {
    SCOPED_TRACE(value);
    EXPECT_EQ(core::ParseStoredInteger(core::DecimalText(value)), value);
  }
}

}  // namespace
