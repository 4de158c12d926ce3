// The message a second copy of the program sends the running one.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/display_phrase.h"
#include "core/handover.h"

namespace {

using core::DecodeHandover;
using core::EncodeHandover;
using core::kHandoverTag;
using namespace std::string_literals;

// Four bytes of magic, two of version and two reserved, all before the text.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kMaxUnits = (core::kHandoverMaxBytes - kHeaderSize) / 2;

std::string Hex(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char b : bytes) {
    // char may be signed, and a byte such as 0xD8 would then be negative and index before the
    // start of kHex.
    const auto byte = static_cast<unsigned char>(b);
    if (!out.empty()) out += ' ';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

// Writes units as numbers, so control characters and lone surrogates show in a failure message,
// and an accepted empty phrase stays distinct from a rejected block.
std::string Units(const std::optional<std::u16string>& text) {
  if (!text) return "rejected";
  std::string out = "accepted:";
  for (char16_t c : *text) out += " " + std::to_string(c);
  return out;
}

// The length is given because the header holds zero bytes; without it the string would end after
// the version's first byte.
std::string Header() { return std::string("MHRK\x01\0\0\0", kHeaderSize); }

// The block for raw code units, whatever they are.
std::string Block(std::u16string_view units, std::string header = Header()) {
  // Low byte first, with no checks, so the tests can build blocks that EncodeHandover refuses to
  // make.
  for (char16_t c : units) {
    header += static_cast<char>(c & 0xFF);
    header += static_cast<char>(c >> 8);
  }
  return header;
}

TEST(Handover, LaysOutHeaderThenLittleEndianText) {
  // U+8594 goes out as 94 85, and U+20BB7 as its surrogates D842 and DFB7, low byte first in each:
  // 8 bytes of header and 8 of text.
  const std::optional<std::string> bytes = EncodeHandover(u"A薔\U00020BB7");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(Hex(*bytes), "4D 48 52 4B 01 00 00 00 41 00 94 85 42 D8 B7 DF");
  EXPECT_EQ(Hex(EncodeHandover(u"").value()), "4D 48 52 4B 01 00 00 00");
}

TEST(Handover, WhatIsSentIsWhatArrives) {
  struct Case {
    const char* label;
    std::u16string phrase;
  };
  const Case cases[] = {
      {"empty: just show the window", u""},
      {"a word", u"薔薇"},
      {"outside the BMP", u"\U00020BB7野家"},
      {"controls pass; the receiver makes its phrase", u"a\tb\r\n"},
      {"noncharacters pass", u"\uFFFE\uFFFF"},
      {"the longest phrase", std::u16string(core::kDisplayPhraseMaxUnits, u'字')},
      {"the longest block", std::u16string(kMaxUnits, u'字')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<std::string> bytes = EncodeHandover(c.phrase);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_LE(bytes->size(), core::kHandoverMaxBytes);
    EXPECT_EQ(Units(DecodeHandover(kHandoverTag, *bytes)), Units(c.phrase));
  }
}

TEST(Handover, RefusesToSendWhatWouldBeRejected) {
  struct Case {
    const char* label;
    std::u16string phrase;
  };
  // The literal is split after \xD842 because the b that follows is a hex digit and would be read
  // as part of the escape.
  const Case cases[] = {
      {"one unit too long", std::u16string(kMaxUnits + 1, u'字')},
      {"U+0000 inside", std::u16string(u"a\0b", 3)},
      {"a lone high surrogate", u"a\xD842" u"b"},
      {"a high surrogate at the end", u"a\xD842"},
      {"a lone low surrogate", u"\xDFB7" u"a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(EncodeHandover(c.phrase).has_value());
    // Block lays out the same units unchecked, so the receiver is shown to refuse them too,
    // without relying on the sender.
    EXPECT_EQ(Units(DecodeHandover(kHandoverTag, Block(c.phrase))), "rejected");
  }
}

TEST(Handover, RejectsMalformedBlocks) {
  const std::string good = Block(u"薔薇");
  // The unchanged block must pass first, or the rejections below would not show that the change
  // caused them.
  ASSERT_EQ(Units(DecodeHandover(kHandoverTag, good)), Units(u"薔薇"));
  std::string header = Header();
  const auto withHeaderByte = [&](std::size_t index, char value) {
    std::string bytes = good;
    bytes[index] = value;
    return bytes;
  };
  struct Case {
    const char* label;
    std::uint64_t tag;
    std::string bytes;
  };
  // The tag with bit 32 set would equal the right one if it were cut to 32 bits. Version 257
  // leaves the low byte at 1 and sets the high one, so both bytes have to be compared.
  const Case cases[] = {
      {"no tag", 0, good},
      {"another tag", kHandoverTag + 1, good},
      {"the tag with high bits set", kHandoverTag | (std::uint64_t{1} << 32), good},
      {"nothing", kHandoverTag, ""},
      {"a header cut short", kHandoverTag, header.substr(0, 7)},
      {"another magic", kHandoverTag, withHeaderByte(3, 'L')},
      {"the magic in lower case", kHandoverTag, withHeaderByte(0, 'm')},
      {"version 0", kHandoverTag, withHeaderByte(4, 0)},
      {"version 2", kHandoverTag, withHeaderByte(4, 2)},
      {"version 257", kHandoverTag, withHeaderByte(5, 1)},
      {"a reserved bit set", kHandoverTag, withHeaderByte(6, 1)},
      {"the other reserved byte set", kHandoverTag, withHeaderByte(7, '\x80')},
      {"an odd byte count", kHandoverTag, good + 'x'},
      {"one byte after the header", kHandoverTag, header + 'x'},
      {"a NUL terminator", kHandoverTag, Block(std::u16string(u"薔薇\0", 3))},
      {"a NUL inside", kHandoverTag, Block(std::u16string(u"薔\0薇", 3))},
      {"a lone high surrogate", kHandoverTag, Block(u"a\xD842" u"b")},
      {"a high surrogate at the end", kHandoverTag, Block(u"a\xD842")},
      {"a lone low surrogate", kHandoverTag, Block(u"\xDFB7")},
      {"two highs", kHandoverTag, Block(u"\xD842\xD842\xDFB7")},
      {"one unit past the limit", kHandoverTag, Block(std::u16string(kMaxUnits + 1, u'字'))},
      {"a megabyte", kHandoverTag, Block(std::u16string(1 << 19, u'字'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Units(DecodeHandover(c.tag, c.bytes)), "rejected");
  }
}

// The second copy sends the phrase of its command line, made by the display
// phrase's rules: whatever the arguments, the running copy takes it.
TEST(Handover, EveryDisplayPhraseIsSent) {
  // The s suffix keeps the characters after \0. Surrogates are drawn singly, so the texts can hold
  // lone and reversed ones as well as pairs, and the fixed seed gives the same texts on each run.
  const std::u16string alphabet = u"a字 \r\n\t\0\xD842\xDFB7\uFFFF\u3000"s;
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    const std::size_t length = random() % 2500;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % (alphabet.size())];
    const std::u16string phrase = core::DisplayPhrase(text);
    const std::optional<std::string> bytes = EncodeHandover(phrase);
    ASSERT_TRUE(bytes.has_value()) << round;
    ASSERT_TRUE(DecodeHandover(kHandoverTag, *bytes) == phrase) << round;
  }
}

// An accepted block is the encoding of what it yields, so a block has at
// most one meaning; checked over every short block of a few telling bytes.
TEST(Handover, AcceptsOnlyTheOneEncodingOfEachPhrase) {
  // 0xD8 and 0xDC as high bytes start the ranges of high and low surrogates, so four bytes are
  // enough for both valid pairs and lone halves.
  const char kBytes[] = {'\0', '\x01', 'A', '\xD8', '\xDC', '\xFF'};
  int accepted = 0;
  for (std::size_t length = 0; length <= 4; ++length) {
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < length; ++i) combinations *= std::size(kBytes);
    for (std::size_t n = 0; n < combinations; ++n) {
      std::string bytes = Header();
      // n is read as base-6 digits, lowest first, so every sequence comes up once: n = 8 at length
      // 2 gives digits 2 and 1, the bytes 41 01, which is the unit 0x0141.
      for (std::size_t rest = n, i = 0; i < length; ++i, rest /= std::size(kBytes)) {
        bytes += kBytes[rest % std::size(kBytes)];
      }
      const std::optional<std::u16string> phrase = DecodeHandover(kHandoverTag, bytes);
      if (!phrase) continue;
      ++accepted;
      SCOPED_TRACE(Hex(bytes));
      ASSERT_EQ(phrase->size() * 2 + kHeaderSize, bytes.size());
      ASSERT_EQ(Hex(EncodeHandover(*phrase).value()), Hex(bytes));
    }
  }
  // Without this a decoder that rejected everything would pass, since rejected blocks are skipped.
  EXPECT_GT(accepted, 0);
}

}  // namespace
