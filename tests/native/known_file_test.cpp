/*
 * Checks how the bytes of a known file become lines plus an encoding, and how lines become bytes
 * again. Reading and writing take the code page conversion as a callback, so a small Shift-JIS
 * table stands in here and the results do not depend on the system. The encoding links the two
 * directions: reading reports it, and writing takes it by reference and may change it when the
 * lines do not fit. The write tests therefore read their output back and compare both the lines
 * and the encoding.
 */
#include "core/known_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/utf8_text.h"

namespace {

using namespace std::string_literals;
using core::KnownFileEncoding;
using Lines = std::vector<std::u16string>;

// Turns the encoding into words so that a failed check prints something readable. Callers wrap one
// side in std::string, because EXPECT_EQ on two const char* would compare the pointers and not the
// text.
const char* Name(KnownFileEncoding encoding) {
  switch (encoding) {
    case KnownFileEncoding::kUtf16Le: return "UTF-16LE";
    case KnownFileEncoding::kUtf16Be: return "UTF-16BE";
    case KnownFileEncoding::kUtf8WithMark: return "UTF-8 with its mark";
    case KnownFileEncoding::kUtf8: return "UTF-8";
    case KnownFileEncoding::kAnsi: return "ANSI";
  }
  return "?";
}

// The brackets keep line boundaries visible: no lines give an empty string, while one empty line
// gives "[]", so the two cannot pass for each other.
std::string Shown(const Lines& lines) {
  std::string shown;
  for (const std::u16string& line : lines) shown += "[" + testing_text::Utf8(line) + "]";
  return shown;
}

// A few characters of Shift-JIS (code page 932) with their true bytes, in
// place of the system's code page; any other byte from 80 up is refused, as
// MultiByteToWideChar with MB_ERR_INVALID_CHARS refuses a cut or unknown
// sequence.
struct SjisCharacter {
  std::string_view bytes;
  std::u16string_view text;
};
// The last two entries matter as a pair: C3 A9 is ﾃｩ here but é in UTF-8, which the write test
// uses for text that would be read back wrongly.
constexpr SjisCharacter kSjis[] = {
    {"\x88\xEA", u"一"}, {"\x93\xF1", u"二"}, {"\x8E\x4F", u"三"}, {"\xC3", u"ﾃ"}, {"\xA9", u"ｩ"},
};

// Consumes the bytes from the front and gives up on the whole text at the first one it cannot
// match. In 88 EA 0D 0A 93 the first character and the line end decode, but the lone 93 matches no
// entry, so nothing is returned, not even the good part.
std::optional<std::u16string> SjisDecode(std::string_view bytes) {
  std::u16string text;
  while (!bytes.empty()) {
    // The cast is needed where char is signed: 0x88 would otherwise be negative and pass as ASCII.
    if (static_cast<unsigned char>(bytes[0]) < 0x80) {
      text.push_back(static_cast<char16_t>(bytes[0]));
      bytes.remove_prefix(1);
      continue;
    }
    const SjisCharacter* found = nullptr;
    for (const SjisCharacter& c : kSjis) {
      // No entry's bytes begin another entry's, so at most one matches and the order of the table
      // does not matter.
      if (bytes.starts_with(c.bytes)) found = &c;
    }
    if (!found) return std::nullopt;
    text += found->text;
    bytes.remove_prefix(found->bytes.size());
  }
  return text;
}

// The reverse of SjisDecode, one UTF-16 unit at a time. A unit missing from the table, such as 鬱
// or either half of a surrogate pair, fails the whole text.
std::optional<std::string> SjisEncode(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
      continue;
    }
    const SjisCharacter* found = nullptr;
    for (const SjisCharacter& c : kSjis) {
      if (c.text.size() == 1 && c.text[0] == unit) found = &c;
    }
    if (!found) return std::nullopt;
    bytes += found->bytes;
  }
  return bytes;
}

// ---------------------------------------------------------------- Read

struct ReadCase {
  const char* label;
  // The cases build this with the s suffix, which takes the literal's full length. A plain char
  // pointer would end at the first zero byte, and UTF-16 text is full of them.
  std::string bytes;
  std::optional<Lines> lines;  // nothing: damaged
  // Compared only where lines are expected; for a damaged file there is no result to take it from.
  KnownFileEncoding encoding;
  // Whether the code page callback must run, exactly once, or not at all.
  bool viaAnsi;
};

// A mark settles the encoding, and bytes that then fail to decode are damaged without trying the
// code page. Without a mark UTF-8 is tried first and the code page only if that fails. U+0000 is
// valid UTF-8, so "a\0b" is damaged without reaching the callback.
TEST(KnownFileReadTest, TheMarkOrTheBytesChooseTheEncodingAndWhatDoesNotDecodeWholeIsDamaged) {
  constexpr auto kLe = KnownFileEncoding::kUtf16Le;
  constexpr auto kBe = KnownFileEncoding::kUtf16Be;
  constexpr auto kMarked = KnownFileEncoding::kUtf8WithMark;
  constexpr auto kUtf8 = KnownFileEncoding::kUtf8;
  constexpr auto kAnsi = KnownFileEncoding::kAnsi;
  // A line end closes a line and opens no new one, so a final CR LF adds no empty line, while text
  // after the last line end still counts as one. Literals are split after a hex escape where the
  // next character is a hex digit, as in "\xA8" "d", since the escape would otherwise swallow it.
  const ReadCase cases[] = {
      // The two files of the report: UTF-8 with its mark and a broken last
      // byte, and UTF-8 as Notepad writes it, without a mark.
      {"UTF-8 with its mark and a cut sequence at the end",
       "\xEF\xBB\xBF\xE4\xB8\x80\x0D\x0A\xE4\xBA\x8C\x0D\x0A\xC3"s, std::nullopt, kMarked, false},
      {"UTF-8 without a mark", "\xE4\xB8\x80\x0D\x0A\xE4\xBA\x8C\x0D\x0A"s, Lines{u"一", u"二"}, kUtf8, false},
      {"UTF-8 with its mark, whole", "\xEF\xBB\xBF\xE4\xB8\x80\x0D\x0A\xE4\xBA\x8C\x0D\x0A"s, Lines{u"一", u"二"},
       kMarked, false},
      {"the program's own: UTF-16LE with its mark", "\xFF\xFE\x00\x4E\r\0\n\0\x8C\x4E\r\0\n\0"s,
       Lines{u"一", u"二"}, kLe, false},
      {"UTF-16BE with its mark", "\xFE\xFF\x4E\x00\0\r\0\n"s, Lines{u"一"}, kBe, false},
      {"UTF-16LE mark only: no marks", "\xFF\xFE"s, Lines{}, kLe, false},
      {"UTF-8 mark only: no marks", "\xEF\xBB\xBF"s, Lines{}, kMarked, false},
      {"an empty file: no marks, UTF-8 as an editor's new file", ""s, Lines{}, kUtf8, false},
      {"UTF-16LE with an odd byte at the end", "\xFF\xFE\x00\x4E\r\0\n\0\x8C"s, std::nullopt, kLe, false},
      {"UTF-16BE with an odd byte at the end", "\xFE\xFF\x4E\x00\0"s, std::nullopt, kBe, false},
      {"UTF-16LE holding U+0000", "\xFF\xFE\x00\x4E\0\0\x8C\x4E"s, std::nullopt, kLe, false},
      {"UTF-16LE: a lone surrogate is kept, as the program writes it", "\xFF\xFE\x00\xD8\r\0\n\0"s,
       Lines{u"\xD800"}, kLe, false},
      {"UTF-16LE: a surrogate pair", "\xFF\xFE\x42\xD8\xB7\xDF"s, Lines{u"𠮷"}, kLe, false},
      {"UTF-8: four bytes", "\xF0\xA0\xAE\xB7\r\n"s, Lines{u"𠮷"}, kUtf8, false},
      {"UTF-8 with its mark: an over-long form", "\xEF\xBB\xBF\xC0\x8A"s, std::nullopt, kMarked, false},
      {"UTF-8 with its mark: a surrogate", "\xEF\xBB\xBF\xED\xA0\x80"s, std::nullopt, kMarked, false},
      {"UTF-8 with its mark: a stray continuation byte", "\xEF\xBB\xBF\x80"s, std::nullopt, kMarked, false},
      {"UTF-8 with its mark holding U+0000", "\xEF\xBB\xBF\xE4\xB8\x80\0"s, std::nullopt, kMarked, false},
      {"without a mark holding U+0000", "a\0b"s, std::nullopt, kUtf8, false},
      {"plain ASCII is UTF-8", "cat\r\ndog\r\n"s, Lines{u"cat", u"dog"}, kUtf8, false},
      {"Shift-JIS", "\x88\xEA\r\n\x93\xF1\r\n"s, Lines{u"一", u"二"}, kAnsi, true},
      {"Shift-JIS cut in a character", "\x88\xEA\r\n\x93"s, std::nullopt, kAnsi, true},
      {"neither UTF-8 nor the code page", "\xE4\xB8\r\n"s, std::nullopt, kAnsi, true},
      {"lines end at CR, LF or U+2028 as in the word list", "a\rb\nc\xE2\x80\xA8" "d\r\n\r\ne"s,
       Lines{u"a", u"b", u"c", u"d", u"", u"e"}, kUtf8, false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    int ansiCalls = 0;
    const std::optional<core::KnownFile> file = core::ReadKnownFile(c.bytes, [&](std::string_view bytes) {
      ++ansiCalls;
      EXPECT_EQ(bytes, c.bytes) << "the code page is given the whole file";
      return SjisDecode(bytes);
    });
    EXPECT_EQ(ansiCalls, c.viaAnsi ? 1 : 0);
    // Must stop the test on a mismatch, because the checks below dereference both optionals.
    ASSERT_EQ(file.has_value(), c.lines.has_value()) << "damaged";
    if (!file) continue;
    EXPECT_EQ(Shown(file->lines), Shown(*c.lines));
    EXPECT_EQ(Name(file->encoding), std::string(Name(c.encoding)));
  }
}

// ---------------------------------------------------------------- Write

struct WriteCase {
  const char* label;
  Lines lines;
  KnownFileEncoding encoding;
  std::string bytes;
  KnownFileEncoding written;  // what the file reads as after
};

// When the encoding asked for cannot bring the lines back unchanged, the file must turn into
// UTF-16LE. ﾃｩ shows the subtle case: the code page can encode it as C3 A9, but the next read
// tries UTF-8 first and would see é. Plain "cat" has the same bytes either way, so it stays as it
// is and is reported as UTF-8.
TEST(KnownFileWriteTest, AFileKeepsItsEncodingWhereItHoldsTheMarks) {
  constexpr auto kLe = KnownFileEncoding::kUtf16Le;
  constexpr auto kBe = KnownFileEncoding::kUtf16Be;
  constexpr auto kMarked = KnownFileEncoding::kUtf8WithMark;
  constexpr auto kUtf8 = KnownFileEncoding::kUtf8;
  constexpr auto kAnsi = KnownFileEncoding::kAnsi;
  // Where a row's bytes show the mark twice, the first is the mark and the second is the U+FEFF
  // that belongs to the line.
  const WriteCase cases[] = {
      {"the program's own, as words.txt", {u"一", u"二"}, kLe, "\xFF\xFE\x00\x4E\r\0\n\0\x8C\x4E\r\0\n\0"s, kLe},
      {"no marks left, the program's own", {}, kLe, "\xFF\xFE"s, kLe},
      {"UTF-16BE", {u"一", u"\xDC00"}, kBe, "\xFE\xFF\x4E\x00\0\r\0\n\xDC\x00\0\r\0\n"s, kBe},
      {"UTF-8 with its mark", {u"一", u"二", u"三"}, kMarked,
       "\xEF\xBB\xBF\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n\xE4\xB8\x89\r\n"s, kMarked},
      {"UTF-8 without a mark", {u"一", u"二", u"三"}, kUtf8, "\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n\xE4\xB8\x89\r\n"s, kUtf8},
      {"UTF-8: four bytes", {u"𠮷"}, kUtf8, "\xF0\xA0\xAE\xB7\r\n"s, kUtf8},
      {"UTF-8 cannot hold a lone surrogate: UTF-16LE", {u"一", u"a\xD800"}, kUtf8,
       "\xFF\xFE\x00\x4E\r\0\n\0a\0\x00\xD8\r\0\n\0"s, kLe},
      {"UTF-8 starting with U+FEFF would lose it to the mark: UTF-16LE", {u"\xFEFF" "a"}, kUtf8,
       "\xFF\xFE\xFF\xFE" "a\0\r\0\n\0"s, kLe},
      {"UTF-8 with its mark keeps a U+FEFF", {u"\xFEFF" "a"}, kMarked, "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n"s, kMarked},
      {"no marks left in UTF-8: an empty file", {}, kUtf8, ""s, kUtf8},
      {"no marks left in the code page: an empty file, UTF-8 as an editor's new file", {}, kAnsi, ""s, kUtf8},
      {"the code page", {u"一", u"二"}, kAnsi, "\x88\xEA\r\n\x93\xF1\r\n"s, kAnsi},
      {"a character the code page lacks: UTF-16LE", {u"一", u"鬱"}, kAnsi,
       "\xFF\xFE\x00\x4E\r\0\n\0\x31\x9B\r\0\n\0"s, kLe},
      {"the code page's bytes that read as UTF-8 (ﾃｩ as é): UTF-16LE", {u"ﾃｩ"}, kAnsi,
       "\xFF\xFE\x83\xFF\x69\xFF\r\0\n\0"s, kLe},
      {"only ASCII left in the code page: the same bytes, read as UTF-8", {u"cat"}, kAnsi, "cat\r\n"s, kUtf8},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A copy, because WriteKnownFile overwrites its argument with the encoding it really used.
    KnownFileEncoding encoding = c.encoding;
    const std::string bytes = core::WriteKnownFile(c.lines, encoding, SjisEncode);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(Name(encoding), std::string(Name(c.written)));
    // Read back as the next start reads it.
    const std::optional<core::KnownFile> back = core::ReadKnownFile(bytes, SjisDecode);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(Shown(back->lines), Shown(c.lines));
    EXPECT_EQ(Name(back->encoding), std::string(Name(c.written)));
  }
}

// A file written as the program writes (each line with its CR LF) comes
// back byte for byte when a mark is added and taken away again.
TEST(KnownFileWriteTest, AReadFileIsWrittenBackAsItWas) {
  // One file for each encoding, every line closed by CR LF. Other line ends would not come back
  // the same, since writing puts CR LF after each line.
  const std::string files[] = {
      "\xFF\xFE\x00\x4E\r\0\n\0"s,
      "\xFE\xFF\x4E\x00\0\r\0\n"s,
      "\xEF\xBB\xBF\xE4\xB8\x80\x0D\x0A\xE4\xBA\x8C\x0D\x0A"s,
      "\xE4\xB8\x80\x0D\x0A\xE4\xBA\x8C\x0D\x0A"s,
      "\x88\xEA\r\n\x93\xF1\r\n"s,
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(testing::PrintToString(file));
    std::optional<core::KnownFile> read = core::ReadKnownFile(file, SjisDecode);
    ASSERT_TRUE(read.has_value());
    // Kept aside because both writes below can change read->encoding.
    const KnownFileEncoding was = read->encoding;
    read->lines.push_back(u"三");
    // Run for its effect on read->encoding; the bytes are not needed. 三 is in the Shift-JIS table,
    // so even the code page file keeps its encoding. A character missing there would switch it to
    // UTF-16LE, and the second write would no longer give the original bytes.
    core::WriteKnownFile(read->lines, read->encoding, SjisEncode);
    read->lines.pop_back();
    EXPECT_EQ(core::WriteKnownFile(read->lines, read->encoding, SjisEncode), file);
    EXPECT_EQ(Name(read->encoding), std::string(Name(was)));
  }
}

}  // namespace
