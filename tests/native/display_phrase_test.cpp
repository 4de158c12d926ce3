// Text from the clipboard or the command line becomes one short line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// GCC announces AddressSanitizer with the macro tested above. Clang answers through __has_feature,
// which needs a nested #if: a preprocessor without that operator could not parse its call on the
// same line as the defined() test.
#define MIHARUKA_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define MIHARUKA_HAS_ASAN 1
#endif
#endif

#include "core/display_phrase.h"
#include "oracles/naive_display_phrase.h"

namespace {

using core::DisplayPhrase;
using core::kDisplayPhraseMaxUnits;

// Some cases below use plain numbers worked out for a limit of 1,000, such as the 499 repeats of
// the CR LF case and the ten words of 99, so a change of the core constant means working those out
// again.
constexpr std::size_t kMax = kDisplayPhraseMaxUnits;
using namespace std::string_literals;

// Code units as hex, so a failing case shows what a terminal would hide.
std::string Units(std::u16string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : text) {
    if (!out.empty()) out += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  }
  return out;
}

#define EXPECT_UNITS_EQ(actual, expected) EXPECT_EQ(Units(actual), Units(expected))

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
  std::u16string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

TEST(DisplayPhrase, MakesOneLineOfShowableCharacters) {
  struct Case {
    const char* label;
    std::u16string text;
    std::u16string phrase;
  };
  // A hex escape takes in all the hex digits after it, so a literal with a b after a surrogate is
  // written in two pieces. The NUL case passes its length of 3, because a string built from the
  // bare literal would end at the NUL.
  const Case cases[] = {
      {"a word stays as it is", u"薔薇", u"薔薇"},
      {"empty", u"", u""},
      {"CR LF is one break", u"薔薇\r\n鬱", u"薔薇 鬱"},
      {"a lone CR is a break", u"a\rb", u"a b"},
      {"a lone LF is a break", u"a\nb", u"a b"},
      {"LF CR is two breaks", u"a\n\rb", u"a  b"},
      {"a blank line gives two spaces", u"a\r\n\r\nb", u"a  b"},
      {"CR CR LF is two breaks", u"a\r\r\nb", u"a  b"},
      {"line and paragraph separators are breaks", u"a\u2028b\u2029c", u"a b c"},
      {"NEL, VT and FF become spaces", u"a\u0085b\vc\fd", u"a b c d"},
      {"a tab becomes a space", u"a\tb", u"a b"},
      {"NUL becomes a space and the text goes on", std::u16string(u"a\0b", 3), u"a b"},
      {"the other C0, DEL and C1 controls", u"a\x01\x1F\x7F\u0080\u009Fb", u"a     b"},
      {"spaces inside are not merged", u"a   b", u"a   b"},
      {"blanks at both ends are dropped", u" \t\r\n\u3000 薔薇\u00A0\u2003 \r\n", u"薔薇"},
      {"spaces of other kinds stay inside", u"薔\u3000薇\u00A0鬱", u"薔\u3000薇\u00A0鬱"},
      {"only blanks", u" \r\n\t\u3000\u2028\u202F", u""},
      {"a character outside the BMP stays whole", u"\U00020BB7野家", u"\U00020BB7野家"},
      {"a lone high surrogate", u"a\xD842" u"b", u"a\uFFFDb"},
      {"a lone low surrogate", u"a\xDFB7" u"b", u"a\uFFFDb"},
      {"a high surrogate at the end", u"a\xD842", u"a\uFFFD"},
      {"a low surrogate at the start", u"\xDFB7" u"a", u"\uFFFDa"},
      {"two highs, then a pair", u"\xD842\xD842\xDFB7", u"\uFFFD\U00020BB7"},
      {"low then high is no pair", u"\xDFB7\xD842", u"\uFFFD\uFFFD"},
      {"a break between the halves parts them", u"\xD842\r\n\xDFB7", u"\uFFFD \uFFFD"},
      {"format characters are not controls", u"a\u200Bb\uFEFF", u"a\u200Bb\uFEFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_UNITS_EQ(DisplayPhrase(c.text), c.phrase);
  }
}

TEST(DisplayPhrase, KeepsTheFirstThousandCodeUnitsWithoutSplittingAPair) {
  const std::u16string pair = u"\U00020BB7";
  struct Case {
    const char* label;
    std::u16string text;
    std::u16string phrase;
  };
  // After 999 letters a pair needs units 1,000 and 1,001, so it goes whole, and the b behind it
  // does not move up into the free place. In the CR LF case the first 1,000 units are 500 times "a
  // "; dropping the last blank leaves 999.
  const Case cases[] = {
      {"exactly the limit", std::u16string(kMax, u'字'), std::u16string(kMax, u'字')},
      {"one over", std::u16string(kMax + 1, u'字'), std::u16string(kMax, u'字')},
      {"a megabyte", std::u16string(1 << 20, u'字'), std::u16string(kMax, u'字')},
      {"a pair across the limit is dropped whole", std::u16string(kMax - 1, u'a') + pair + u"b",
       std::u16string(kMax - 1, u'a')},
      {"a pair that ends at the limit is kept", std::u16string(kMax - 2, u'a') + pair + u"b",
       std::u16string(kMax - 2, u'a') + pair},
      {"a lone high surrogate at the limit is one unit", std::u16string(kMax - 1, u'a') + u"\xD842" u"b",
       std::u16string(kMax - 1, u'a') + u"\uFFFD"},
      {"leading blanks do not count", std::u16string(500, u' ') + u"\r\n" + std::u16string(kMax + 1, u'a'),
       std::u16string(kMax, u'a')},
      {"blanks left at the end by the cut are dropped", std::u16string(kMax - 5, u'a') + u"          b",
       std::u16string(kMax - 5, u'a')},
      {"CR LF counts as one unit", Repeat(u"a\r\n", 600), Repeat(u"a ", 499) + u"a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::u16string phrase = DisplayPhrase(c.text);
    EXPECT_LE(phrase.size(), kMax);
    EXPECT_UNITS_EQ(phrase, c.phrase);
  }
}

// A megabyte of clipboard text in a buffer whose end is poisoned for
// AddressSanitizer: reading past the part the phrase needs stops the test.
class BoundedReading : public testing::Test {
 protected:
  static constexpr std::size_t kSize = std::size_t{1} << 20;

  void SetUp() override {
#ifndef MIHARUKA_HAS_ASAN
    GTEST_SKIP() << "needs AddressSanitizer to notice a read past the bound";
#endif
  }

  // GoogleTest calls this before it destroys the fixture, so buffer_ is freed with no poison left
  // even when a test body ends before its own Unpoison.
  void TearDown() override { Unpoison(); }

  // Fills the buffer with `pattern` after `leading` spaces.
  std::u16string_view Fill(std::size_t leading, std::u16string_view pattern) {
    // Writes all kSize units, so the poison of an earlier case must be gone by now. The pattern
    // starts at unit `leading` and must not be empty, as its size is the divisor.
    for (std::size_t i = 0; i < kSize; ++i) buffer_[i] = i < leading ? u' ' : pattern[(i - leading) % pattern.size()];
    return {buffer_.get(), kSize};
  }

  // Poisons the buffer from unit `from` (rounded up to AddressSanitizer's
  // 8-byte granule, so a few units more stay readable) to its end.
  void PoisonFrom(std::size_t from) {
    // Four char16_t fill one granule. From 2,001 this gives 2004 / 4 * 4 = 2,004, so units 2,001
    // to 2,003 stay readable. The rounded start must not exceed kSize, or the unsigned length
    // below would wrap.
    from = (from + 3) / 4 * 4;
    poisonedFrom_ = from;
#ifdef MIHARUKA_HAS_ASAN
    ASAN_POISON_MEMORY_REGION(buffer_.get() + from, (kSize - from) * sizeof(char16_t));
#endif
  }

  void Unpoison() {
#ifdef MIHARUKA_HAS_ASAN
    // Clears exactly the region PoisonFrom recorded. A poisonedFrom_ equal to kSize means that
    // nothing is poisoned, so a second call, such as the one in TearDown after a normal run, does
    // nothing.
    if (poisonedFrom_ < kSize) {
      ASAN_UNPOISON_MEMORY_REGION(buffer_.get() + poisonedFrom_, (kSize - poisonedFrom_) * sizeof(char16_t));
    }
#endif
    poisonedFrom_ = kSize;
  }

  std::unique_ptr<char16_t[]> buffer_ = std::make_unique<char16_t[]>(kSize);
  std::size_t poisonedFrom_ = kSize;
};

TEST_F(BoundedReading, AMegabyteOfTextIsReadOnlyAsFarAsThePhraseNeeds) {
  struct Case {
    const char* label;
    std::size_t leading;
    std::u16string pattern;
  };
  const Case cases[] = {
      {"letters", 0, u"薔薇鬱"},
      {"a CR LF after each letter, the most units per phrase unit", 0, u"a\r\n"},
      {"pairs", 0, u"\U00020BB7"},
      {"lone surrogates and controls", 0, u"\xD842" u"a\t\xDFB7"},
      {"after a megabyte less 10,000 units of blanks", kSize - 10000, u"a\r\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::u16string_view text = Fill(c.leading, c.pattern);
    // The oracle works on the whole text, so it has to run before the poison is laid.
    const std::u16string expected = naive::DisplayPhrase(text);
    // A CR LF spends two source units on one phrase unit, the highest price in these cases, so 2 *
    // kMax units after the leading blanks hold a full phrase. One more is left for a look at the
    // unit that follows.
    PoisonFrom(c.leading + 2 * kMax + 1);
    const std::u16string phrase = DisplayPhrase(text);
    Unpoison();
    EXPECT_UNITS_EQ(phrase, expected);
  }
}

TEST_F(BoundedReading, ArgumentsAfterTheFullPhraseAreNotRead) {
  const std::u16string_view text = Fill(0, u"abcdefg");
  std::vector<std::u16string_view> arguments;
  for (std::size_t at = 0; at + 7 <= text.size(); at += 7) arguments.push_back(text.substr(at, 7));
  std::u16string joined;
  // Seven letters and a separator make eight units, so 125 arguments already fill 1,000 units and
  // take 875 from the buffer, well before the poison. Joining 200 gives the oracle more than
  // enough.
  for (std::size_t i = 0; i < 200; ++i) joined += (i == 0 ? u"" : u" ") + std::u16string(arguments[i]);
  PoisonFrom(2 * kMax + 1);
  const std::u16string phrase = core::DisplayPhraseFromArguments(arguments);
  Unpoison();
  EXPECT_UNITS_EQ(phrase, naive::DisplayPhrase(joined));
}

TEST(DisplayPhraseFromArguments, JoinsTheArgumentsWithOneSpace) {
  struct Case {
    const char* label;
    std::vector<std::u16string_view> arguments;
    std::u16string phrase;
  };
  // An empty argument brings no separator, while a blank one counts as text: a, space, b gives
  // separator, space, separator, hence three spaces. CR and LF in two arguments also give three,
  // because the separator between them keeps them from forming one break.
  const Case cases[] = {
      {"no arguments", {}, u""},
      {"one word", {u"薔薇"}, u"薔薇"},
      {"two words", {u"薔薇", u"鬱"}, u"薔薇 鬱"},
      {"a quoted argument keeps its spaces", {u"薔薇  鬱", u"x"}, u"薔薇  鬱 x"},
      {"empty arguments add nothing", {u"", u"a", u"", u"", u"b", u""}, u"a b"},
      {"blank arguments are spaces like any other", {u"a", u" ", u"b"}, u"a   b"},
      {"blanks at the ends of the whole go", {u"  ", u"\r\na", u"b\t"}, u"a b"},
      {"a CR and an LF in two arguments are two breaks", {u"a\r", u"\nb"}, u"a   b"},
      {"a pair does not join across arguments", {u"a\xD842", u"\xDFB7" u"b"}, u"a\uFFFD \uFFFDb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_UNITS_EQ(core::DisplayPhraseFromArguments(c.arguments), c.phrase);
  }
}

TEST(DisplayPhraseFromArguments, CutsTheJoinedTextAtTheLimit) {
  const std::u16string word(99, u'字');
  // The twenty views all point into `word`, which must outlive the call.
  const std::vector<std::u16string_view> arguments(20, word);
  // Ten words of 99 and their ten separators make exactly 1,000 units; the
  // tenth separator is then a blank at the end.
  std::u16string expected;
  for (int i = 0; i < 10; ++i) expected += (i == 0 ? u"" : u" ") + word;
  EXPECT_UNITS_EQ(core::DisplayPhraseFromArguments(arguments), expected);
}

// Random texts of the characters the rules treat differently, around the
// limit in length, against the whole-text version; the phrase of a phrase
// is itself.
TEST(DisplayPhrase, AgreesWithTheWholeTextVersionOnRandomTexts) {
  // The s suffix keeps the length of the literal, so the NUL inside is one of the characters;
  // without it the string would end there and the separators and surrogates behind it would never
  // be drawn.
  const std::u16string alphabet = u"a字 \u3000\u00A0\r\n\t\0\v\u2028\u0085\xD842\xDFB7\u200B"s;
  std::mt19937 random(20240611);
  for (int round = 0; round < 1000; ++round) {
    const std::size_t length = random() % 2400;
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    if (round % 3 == 0) text.insert(0, random() % 1500, u' ');
    const std::u16string phrase = DisplayPhrase(text);
    ASSERT_TRUE(phrase == naive::DisplayPhrase(text)) << Units(text);
    ASSERT_TRUE(DisplayPhrase(phrase) == phrase) << Units(text);

    std::vector<std::u16string_view> arguments;
    std::u16string joined;
    for (std::size_t at = 0; at < text.size();) {
      // A size of 0 makes an empty argument. The step below still moves on by one unit, so the
      // loop ends; that unit belongs to no argument and is left out of the joined text too. Cuts
      // may fall inside a CR LF or a pair.
      const std::size_t size = std::min<std::size_t>(random() % 40, text.size() - at);
      arguments.push_back(std::u16string_view(text).substr(at, size));
      if (size != 0) joined += (joined.empty() ? u"" : u" ") + text.substr(at, size);
      at += size == 0 ? 1 : size;
    }
    ASSERT_TRUE(core::DisplayPhraseFromArguments(arguments) == naive::DisplayPhrase(joined)) << Units(joined);
  }
}

TEST(DisplayPhrase, NeverEndsInHalfAPair) {
  // Runs from 996 to 1,001 letters, so the two pairs meet the cut in different places: at 996 both
  // fit, at 997 and 998 one fits, and from 999 on neither does.
  for (std::size_t before = kMax - 4; before <= kMax + 1; ++before) {
    SCOPED_TRACE(before);
    const std::u16string phrase = DisplayPhrase(std::u16string(before, u'a') + u"\U00020BB7\U00020BB7");
    ASSERT_FALSE(phrase.empty());
    EXPECT_FALSE(IsHighSurrogate(phrase.back()));
  }
}

}  // namespace
