/*
 * Pins down the word list's file format through SaveWords and LoadWords. Saving writes a UTF-16LE
 * mark and then each word followed by CR LF; loading picks the decoder by the file's mark, or
 * hands the bytes to the caller's code page function when there is none, and cuts the text into
 * words at line breaks. The line tests write each text once and let Encode turn it into files of
 * up to four encodings, so the same words are expected whatever the decoder. The round-trip tests
 * save and load together.
 */
#include "core/words_codec.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;
using Words = std::vector<std::u16string>;

// Stands in for the system's ANSI code page: every byte becomes the code
// unit of the same value, so expectations are easy to write by hand.
std::u16string Latin1(std::string_view bytes) {
  std::u16string text;
  // char may be signed, so without the cast byte 0xE9 could become the unit 0xFFE9 instead of
  // 0x00E9.
  for (const char byte : bytes) text.push_back(static_cast<unsigned char>(byte));
  return text;
}

std::vector<std::u16string> Load(std::string_view bytes) { return core::LoadWords(bytes, Latin1); }

// Two bytes of mark, then two for each code unit of a word and four for its CR LF: the list {abc}
// gives 2 + 2 * (3 + 2) = 12. A surrogate pair counts as two units.
std::size_t SavedSize(const Words& words) {
  std::size_t size = 2;
  for (const std::u16string& word : words) size += 2 * (word.size() + 2);
  return size;
}

// ---------------------------------------------------------------- Save

struct SaveCase {
  const char* label;
  Words words;
  std::string bytes;
};

// The expected bytes hold zeros, so the literals need the s suffix to keep their full length. A
// hex escape takes in all hex digits after it, so a literal is split where a letter such as a
// follows one.
TEST(WordsSaveTest, WritesMarkThenEachWordWithCrLf) {
  const SaveCase cases[] = {
      {"empty list", {}, "\xFF\xFE"s},
      {"abc", {u"abc"}, "\xFF\xFE" "a\0b\0c\0\r\0\n\0"s},
      {"one empty word", {u""}, "\xFF\xFE\r\0\n\0"s},
      {"two words in order", {u"b", u"a"}, "\xFF\xFE" "b\0\r\0\n\0a\0\r\0\n\0"s},
      {"kana, high byte second", {u"あ"}, "\xFF\xFE\x42\x30\r\0\n\0"s},
      {"non-BMP word as a surrogate pair", {u"𠮷"}, "\xFF\xFE\x42\xD8\xB7\xDF\r\0\n\0"s},
      {"lone surrogate written as it is", {u"\xDC00"}, "\xFF\xFE\x00\xDC\r\0\n\0"s},
      {"line break inside a word written as it is",
       {u"a\r\n\u2028"},
       "\xFF\xFE" "a\0\r\0\n\0\x28\x20\r\0\n\0"s},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = core::SaveWords(c.words);
    EXPECT_EQ(bytes, c.bytes);
    // Checks SavedSize against bytes written by hand, since the round-trip test relies on it for
    // the file's size.
    EXPECT_EQ(bytes.size(), SavedSize(c.words));
  }
}

// ---------------------------------------------------------------- Load: marks

struct MarkCase {
  const char* label;
  std::string bytes;
  Words words;
  bool viaAnsi;
};

// A mark counts only when it is complete and comes first: FF alone or EF BB BE is ordinary text.
// One mark is skipped, so a second stays in the first word as U+FEFF. In UTF-16 an odd last byte
// is dropped, so a single byte after the mark gives no words.
TEST(WordsLoadTest, MarkChoosesEncoding) {
  const MarkCase cases[] = {
      {"UTF-16LE", "\xFF\xFE" "a\0\x42\x30"s, {u"aあ"}, false},
      {"UTF-16BE", "\xFE\xFF\0a\x30\x42"s, {u"aあ"}, false},
      {"UTF-8", "\xEF\xBB\xBF" "a\xE3\x81\x82"s, {u"aあ"}, false},
      {"UTF-16LE surrogate pair", "\xFF\xFE\x42\xD8\xB7\xDF"s, {u"𠮷"}, false},
      {"UTF-16BE surrogate pair", "\xFE\xFF\xD8\x42\xDF\xB7"s, {u"𠮷"}, false},
      {"UTF-16LE lone surrogate kept", "\xFF\xFE\x00\xD8"s, {u"\xD800"}, false},
      {"UTF-16LE mark only", "\xFF\xFE"s, {}, false},
      {"UTF-16BE mark only", "\xFE\xFF"s, {}, false},
      {"UTF-8 mark only", "\xEF\xBB\xBF"s, {}, false},
      {"UTF-16LE one byte after the mark", "\xFF\xFE" "a"s, {}, false},
      {"UTF-16BE one byte after the mark", "\xFE\xFF" "a"s, {}, false},
      {"UTF-16LE trailing odd byte ignored", "\xFF\xFE" "a\0b"s, {u"a"}, false},
      {"UTF-16BE trailing odd byte ignored", "\xFE\xFF\0a\0"s, {u"a"}, false},
      {"UTF-16LE odd zero byte is no U+0000", "\xFF\xFE" "a\0\0"s, {u"a"}, false},
      {"UTF-16LE mark skipped once", "\xFF\xFE\xFF\xFE" "a\0"s, {u"\xFEFF" "a"}, false},
      {"UTF-16BE mark skipped once", "\xFE\xFF\xFE\xFF\0a"s, {u"\xFEFF" "a"}, false},
      {"UTF-8 mark skipped once", "\xEF\xBB\xBF\xEF\xBB\xBF" "a"s, {u"\xFEFF" "a"}, false},
      {"no mark", "a\xE9\r\nb"s, {u"a\xE9", u"b"}, true},
      {"empty file", ""s, {}, true},
      {"FF alone is too short", "\xFF"s, {u"\xFF"}, true},
      {"FE alone is too short", "\xFE"s, {u"\xFE"}, true},
      {"EF alone is too short", "\xEF"s, {u"\xEF"}, true},
      {"EF BB is too short", "\xEF\xBB"s, {u"\xEF\xBB"}, true},
      {"EF BB BE is no mark", "\xEF\xBB\xBE" "a"s, {u"\xEF\xBB\xBE" "a"}, true},
      {"FE FE is no mark", "\xFE\xFE" "a"s, {u"\xFE\xFE" "a"}, true},
      {"FF FF is no mark", "\xFF\xFF"s, {u"\xFF\xFF"}, true},
      {"BB BF without EF is no mark", "\xBB\xBF" "a"s, {u"\xBB\xBF" "a"}, true},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string seenByAnsi;
    int ansiCalls = 0;
    const Words words = core::LoadWords(c.bytes, [&](std::string_view bytes) {
      ++ansiCalls;
      // Copied into a string because the bytes are compared after LoadWords has returned.
      seenByAnsi = bytes;
      return Latin1(bytes);
    });
    EXPECT_EQ(words, c.words);
    // An empty file has no mark either, so the function is called once with no bytes.
    EXPECT_EQ(ansiCalls, c.viaAnsi ? 1 : 0);
    // Without a mark nothing is skipped: the code page gets the whole file.
    EXPECT_EQ(seenByAnsi, c.viaAnsi ? c.bytes : ""s);
  }
}

// ---------------------------------------------------------------- Load: lines

enum class Encoding { kUtf16Le, kUtf16Be, kUtf8, kAnsi };

const char* Name(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf16Le: return "UTF-16LE";
    case Encoding::kUtf16Be: return "UTF-16BE";
    case Encoding::kUtf8: return "UTF-8";
    case Encoding::kAnsi: return "ANSI";
  }
  return "?";
}

// Encodes text without surrogates as a file in the given encoding with its
// mark; nothing when the Latin-1 stand-in for the code page cannot hold it.
std::optional<std::string> Encode(std::u16string_view text, Encoding encoding) {
  std::string bytes;
  switch (encoding) {
    case Encoding::kUtf16Le:
      bytes = "\xFF\xFE";
      // Low byte first: あ, U+3042, becomes 42 30 here and 30 42 in the big-endian branch.
      for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
      }
      break;
    case Encoding::kUtf16Be:
      bytes = "\xFE\xFF";
      for (const char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
      }
      break;
    case Encoding::kUtf8:
      bytes = "\xEF\xBB\xBF";
      for (const char16_t unit : text) {
        if (unit < 0x80) {
          bytes += static_cast<char>(unit);
        } else if (unit < 0x800) {
          bytes += static_cast<char>(0xC0 | unit >> 6);
          bytes += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
          // あ, U+3042, gives E3 from the top four bits, 81 from the middle six and 82 from the
          // last six.
          bytes += static_cast<char>(0xE0 | unit >> 12);
          bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
          bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
      }
      break;
    case Encoding::kAnsi:
      for (const char16_t unit : text) {
        // A text with U+2028 or kana, for example, has no ANSI file, and the caller goes on to the
        // next encoding.
        if (unit > 0xFF) return std::nullopt;
        bytes += static_cast<char>(unit);
      }
      break;
  }
  return bytes;
}

struct TextCase {
  const char* label;
  std::u16string text;
  Words words;
};

// Encodings that cannot hold the text are passed over. The inner trace lasts for one turn of the
// loop, so a failure names both its case and its encoding.
void ExpectInEveryEncoding(const TextCase& c) {
  SCOPED_TRACE(c.label);
  for (const Encoding encoding : {Encoding::kUtf16Le, Encoding::kUtf16Be, Encoding::kUtf8, Encoding::kAnsi}) {
    const std::optional<std::string> bytes = Encode(c.text, encoding);
    if (!bytes) continue;
    SCOPED_TRACE(Name(encoding));
    EXPECT_EQ(Load(*bytes), c.words);
  }
}

// A break is CR LF, CR or LF, each taking in one U+2028 right after it, or U+2028 by itself. So a
// CR LF U+2028 b gives two words, but a U+2028 CR LF b gives three, with an empty one between. A
// break ends a word and opens none: CR LF alone is one empty word, and a break at the very end
// adds nothing.
TEST(WordsLoadTest, SplitsLinesAtCrLfAndLineSeparator) {
  const TextCase cases[] = {
      {"empty text", u"", {}},
      {"one word without a break", u"a", {u"a"}},
      {"CR LF between two words", u"a\r\nb", {u"a", u"b"}},
      {"break at the very end adds no word", u"a\r\nb\r\n", {u"a", u"b"}},
      {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
      {"CR LF alone is one empty word", u"\r\n", {u""}},
      {"CR alone is one empty word", u"\r", {u""}},
      {"LF alone is one empty word", u"\n", {u""}},
      {"U+2028 alone is one empty word", u"\u2028", {u""}},
      {"LF CR alone is two empty words", u"\n\r", {u"", u""}},
      {"leading break gives an empty first word", u"\r\na", {u"", u"a"}},
      {"CR", u"a\rb", {u"a", u"b"}},
      {"LF", u"a\nb", {u"a", u"b"}},
      {"U+2028", u"a\u2028b", {u"a", u"b"}},
      {"CR LF U+2028 is one break", u"a\r\n\u2028b", {u"a", u"b"}},
      {"CR U+2028 is one break", u"a\r\u2028b", {u"a", u"b"}},
      {"LF U+2028 is one break", u"a\n\u2028b", {u"a", u"b"}},
      {"U+2028 CR LF is two breaks", u"a\u2028\r\nb", {u"a", u"", u"b"}},
      {"U+2028 twice", u"a\u2028\u2028b", {u"a", u"", u"b"}},
      {"CR twice", u"a\r\rb", {u"a", u"", u"b"}},
      {"LF twice", u"a\n\nb", {u"a", u"", u"b"}},
      {"CR LF twice", u"a\r\n\r\nb", {u"a", u"", u"b"}},
      {"CR LF LF", u"a\r\n\nb", {u"a", u"", u"b"}},
      {"blanks kept", u" a b \t", {u" a b \t"}},
      {"other separators are no breaks", u"a\u2029b\u0085c\vd\fe", {u"a\u2029b\u0085c\vd\fe"}},
      {"equal words kept", u"a\r\na\r\n", {u"a", u"a"}},
  };
  for (const TextCase& c : cases) ExpectInEveryEncoding(c);
}

// The text before the first NUL is cut as if the file ended there, so a NUL right after a break
// adds no empty word, and breaks after the NUL count for nothing.
TEST(WordsLoadTest, TextEndsAtFirstNul) {
  const TextCase cases[] = {
      {"NUL inside the second word", u"a\r\nb\0c\r\nd"s, {u"a", u"b"}},
      {"NUL first", u"\0abc"s, {}},
      {"NUL right after a break", u"a\r\n\0b"s, {u"a"}},
      {"NUL at the end", u"a\0"s, {u"a"}},
      {"NUL before a break", u"a\0\r\nb"s, {u"a"}},
  };
  for (const TextCase& c : cases) ExpectInEveryEncoding(c);
}

// ---------------------------------------------------------------- Load: UTF-8

struct Utf8Case {
  const char* label;
  // The tests put the mark in front, so that these bytes are read as UTF-8 and not by the code
  // page.
  std::string afterMark;
  Words words;
};

// Takes the smallest and largest value of each length, where a wrong limit would show. Surrogates
// in three-byte forms, which strict UTF-8 forbids, are kept as units: ED A0 BD and ED B8 80 become
// D83D and DE00, which side by side are the pair for U+1F600.
TEST(WordsLoadTest, Utf8Forms) {
  const Utf8Case cases[] = {
      {"largest one-byte form", "\x7F"s, {u"\x7F"}},
      {"smallest two-byte form", "\xC2\x80"s, {u"\x80"}},
      {"largest two-byte form", "\xDF\xBF"s, {u"\x7FF"}},
      {"smallest three-byte form", "\xE0\xA0\x80"s, {u"\x800"}},
      {"largest three-byte form", "\xEF\xBF\xBF"s, {u"\xFFFF"}},
      {"kanji", "\xE8\x96\x94\xE8\x96\x87"s, {u"薔薇"}},
      {"smallest four-byte form to a pair", "\xF0\x90\x80\x80"s, {u"\xD800\xDC00"}},
      {"U+20BB7 to a pair", "\xF0\xA0\xAE\xB7"s, {u"𠮷"}},
      {"largest four-byte form to a pair", "\xF4\x8F\xBF\xBF"s, {u"\xDBFF\xDFFF"}},
      {"three-byte surrogate kept", "\xED\xA0\x80"s, {u"\xD800"}},
      {"pair in three-byte forms joins", "\xED\xA0\xBD\xED\xB8\x80"s, {u"\xD83D\xDE00"}},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Load("\xEF\xBB\xBF"s + c.afterMark), c.words);
  }
}

// A whole form of two to four bytes with a bad value becomes one U+FFFD, while a stray
// continuation byte or a lead from F8 up is replaced by itself: C0 80 gives one, FC with five
// continuation bytes gives six. An over-long form does not act as the character it spells, so C0
// 80 does not end the text and C0 8D does not break the line.
TEST(WordsLoadTest, Utf8NonCharactersBecomeReplacement) {
  const Utf8Case cases[] = {
      {"stray continuation byte", "a\x80" "b"s, {u"a\xFFFD" "b"}},
      {"two stray continuation bytes", "\x80\xBF"s, {u"\xFFFD\xFFFD"}},
      {"continuation after a complete form", "\xC3\xA9\xA9"s, {u"\xE9\xFFFD"}},
      {"over-long two-byte U+0000 ends nothing", "\xC0\x80" "a"s, {u"\xFFFD" "a"}},
      {"over-long two-byte CR breaks nothing", "a\xC0\x8D" "b"s, {u"a\xFFFD" "b"}},
      {"over-long two-byte U+007F", "\xC1\xBF"s, {u"\xFFFD"}},
      {"over-long three-byte", "\xE0\x80\x80"s, {u"\xFFFD"}},
      {"over-long three-byte U+07FF", "\xE0\x9F\xBF"s, {u"\xFFFD"}},
      {"over-long four-byte U+FFFF", "\xF0\x8F\xBF\xBF"s, {u"\xFFFD"}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"s, {u"\xFFFD"}},
      {"largest four-byte lead", "\xF7\xBF\xBF\xBF"s, {u"\xFFFD"}},
      {"five-byte lead", "\xF8" "a"s, {u"\xFFFD" "a"}},
      {"FF", "\xFF" "a"s, {u"\xFFFD" "a"}},
      {"six-byte form, one per byte", "\xFC\x80\x80\x80\x80\x80"s, {std::u16string(6, u'\xFFFD')}},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Load("\xEF\xBB\xBF"s + c.afterMark), c.words);
  }
}

// A lead byte without all its continuation bytes spoils the whole file: even a and b, complete
// before a cut C3, are lost. This holds after a U+0000 too, so the NUL does not hide a bad form
// behind it. In the test above the forms were whole and cost only a U+FFFD.
TEST(WordsLoadTest, MalformedUtf8GivesNoWords) {
  const Utf8Case cases[] = {
      {"two-byte form cut by the end", "a\r\nb\r\n\xC3"s, {}},
      {"three-byte form cut by the end", "a\xE3\x81"s, {}},
      {"four-byte form cut by the end", "a\xF0\xA0\xAE"s, {}},
      {"ASCII where a continuation belongs", "\xC3" "A\r\nb"s, {}},
      {"second of three bytes wrong", "\xE3" "a\x82"s, {}},
      {"third of three bytes wrong", "\xE3\x81" "a"s, {}},
      {"fourth of four bytes wrong", "\xF0\xA0\xAE" "a"s, {}},
      {"lead where a continuation belongs", "\xC3\xC3\xA9"s, {}},
      {"CR where a continuation belongs", "a\xE3\r\n"s, {}},
      {"over-long form cut by the end", "\xC0"s, {}},
      {"cut form after a U+0000", "a\0\xC3"s, {}},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Load("\xEF\xBB\xBF"s + c.afterMark), c.words);
  }
}

// ---------------------------------------------------------------- Round trip

struct RoundTripCase {
  const char* label;
  Words words;
};

// Words return unchanged when they hold no CR, LF, U+2028 or NUL. Lone surrogates pass because
// units are written and read as they are, and a leading U+FEFF passes because loading skips just
// the mark that SaveWords put before it.
TEST(WordsRoundTripTest, LoadGivesBackWhatWasSaved) {
  const RoundTripCase cases[] = {
      {"empty list", {}},
      {"one empty word", {u""}},
      {"empty words between others", {u"", u"a", u"", u""}},
      {"ASCII", {u"abc", u"def"}},
      {"kanji", {u"薔薇", u"鬱"}},
      {"surrogate pairs", {u"𠮷野家", u"\xDBFF\xDFFF"}},
      {"lone surrogates", {u"\xD800", u"x\xDC00y", u"\xDFFF\xD800"}},
      {"blanks", {u" a ", u"\t", u"\x3000"}},
      {"menu markers", {u"-", u"&&a&"}},
      {"separators that are not line breaks", {u"\u2029\u0085\v\f"}},
      {"first word begins with a byte-order mark", {u"\xFEFF" "a"}},
      {"first word begins with a swapped mark", {u"\xFFFE" "a"}},
      {"replacement character", {u"\xFFFD"}},
      {"equal words", {u"a", u"a"}},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = core::SaveWords(c.words);
    EXPECT_EQ(bytes.size(), SavedSize(c.words));
    EXPECT_EQ(Load(bytes), c.words);
  }
}

struct ComesBackCase {
  const char* label;
  Words saved;
  Words loaded;
};

// The file cannot tell a break inside a word from the end of one. The word a CR is saved as a CR
// CR LF: the first CR is one break, CR LF the next, and an empty word comes between them.
TEST(WordsRoundTripTest, LineBreakInsideWordComesBackAsSeveralWords) {
  const ComesBackCase cases[] = {
      {"CR", {u"a\rb"}, {u"a", u"b"}},
      {"LF", {u"a\nb"}, {u"a", u"b"}},
      {"U+2028", {u"a\u2028b"}, {u"a", u"b"}},
      {"CR LF, then another word", {u"a\r\nb", u"c"}, {u"a", u"b", u"c"}},
      {"LF CR", {u"a\n\rb"}, {u"a", u"", u"b"}},
      {"CR at the end meets the saved CR LF", {u"a\r"}, {u"a", u""}},
      {"U+2028 at the end", {u"a\u2028"}, {u"a", u""}},
      {"LF alone", {u"\n"}, {u"", u""}},
      {"U+0000 drops the rest of the list", {u"a\0b"s, u"c"}, {u"a"}},
  };
  for (const ComesBackCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Load(core::SaveWords(c.saved)), c.loaded);
  }
}

// Sizes far beyond any real list: a codec that builds strings quadratically
// makes this test run for minutes instead of well under a second.
TEST(WordsRoundTripTest, LargeLists) {
  Words many;
  for (int i = 0; i < 100000; ++i) many.push_back(u"言葉" + std::u16string(static_cast<std::size_t>(i % 7), u'x'));
  const RoundTripCase cases[] = {
      {"100000 words", many},
      {"one word of a million code units", {std::u16string(1000000, u'鬱')}},
      {"a million empty words", Words(1000000)},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Load(core::SaveWords(c.words)), c.words);
  }
}

// The lists above are saved as UTF-16LE, so this is the large input for the UTF-8 decoder: 1050000
// bytes after the mark, three for each 鬱, become one word of 350000 units.
TEST(WordsLoadTest, LargeUtf8Word) {
  std::string bytes = "\xEF\xBB\xBF";
  for (int i = 0; i < 350000; ++i) bytes += "\xE9\xAC\xB1";  // 鬱
  EXPECT_EQ(Load(bytes), Words{std::u16string(350000, u'鬱')});
}

}  // namespace
