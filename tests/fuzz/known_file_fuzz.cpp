// Two ways in, chosen by the input's first byte. Read: the rest is the
// file; what reads, written back in the encoding it was read in, gives the
// same lines in that encoding, save the code page's, and writing those again
// gives the same bytes. Write: the rest is lines in UTF-16LE, as marks may be
// any text without a break, written in the encoding the byte picks; the file
// reads back whole as those lines, in that encoding or in UTF-16LE (or, from
// the code page, UTF-8: its ASCII is UTF-8), and in the one it reports.
#include "core/known_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A stand-in for a double-byte code page such as Shift-JIS that refuses
// what it cannot read, both ways: bytes below 80 stand for themselves, a
// lead 81..FE with a trail 40..FE for one unit from U+4E00 on, one to one;
// any other byte, or a lead cut off by the end, is no text of the page.
constexpr unsigned kFirstUnit = 0x4E00;
constexpr unsigned kTrails = 0xFF - 0x40;
constexpr unsigned kUnits = (0xFF - 0x81) * kTrails;

std::optional<std::u16string> DoubleByteDecode(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      text.push_back(static_cast<char16_t>(lead));
      continue;
    }
    if (lead < 0x81 || lead > 0xFE || i + 1 == bytes.size()) return std::nullopt;
    const unsigned trail = static_cast<unsigned char>(bytes[++i]);
    if (trail < 0x40 || trail > 0xFE) return std::nullopt;
    text.push_back(static_cast<char16_t>(kFirstUnit + (lead - 0x81) * kTrails + (trail - 0x40)));
  }
  return text;
}

std::optional<std::string> DoubleByteEncode(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
      continue;
    }
    if (unit < kFirstUnit || unit >= kFirstUnit + kUnits) return std::nullopt;
    const unsigned index = unit - kFirstUnit;
    bytes.push_back(static_cast<char>(0x81 + index / kTrails));
    bytes.push_back(static_cast<char>(0x40 + index % kTrails));
  }
  return bytes;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "known.txt codec: %s\n", what);
  std::abort();
}

void CheckWritten(const std::vector<std::u16string>& lines, core::KnownFileEncoding asked) {
  core::KnownFileEncoding encoding = asked;
  const std::string written = core::WriteKnownFile(lines, encoding, DoubleByteEncode);
  const bool fellBack = encoding == core::KnownFileEncoding::kUtf16Le ||
                        (asked == core::KnownFileEncoding::kAnsi && encoding == core::KnownFileEncoding::kUtf8);
  if (encoding != asked && !fellBack) Fail("written in an encoding neither asked for nor the fallback");
  const std::optional<core::KnownFile> back = core::ReadKnownFile(written, DoubleByteDecode);
  if (!back) Fail("what was written reads as damaged");
  if (back->lines != lines) Fail("writing and reading again changed the lines");
  if (back->encoding != encoding) Fail("the file reads in another encoding than the one reported");
  core::KnownFileEncoding again = back->encoding;
  if (core::WriteKnownFile(back->lines, again, DoubleByteEncode) != written || again != encoding) {
    Fail("writing what was read back gave other bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned way = data[0] % 6;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (way == 0) {
    const std::optional<core::KnownFile> file = core::ReadKnownFile(bytes, DoubleByteDecode);
    if (!file) return 0;
    for (const std::u16string& line : file->lines) {
      if (line.find_first_of(std::u16string_view(u"\r\n\u2028\0", 4)) != std::u16string::npos) {
        Fail("a line holds a line break or U+0000");
      }
    }
    core::KnownFileEncoding encoding = file->encoding;
    core::WriteKnownFile(file->lines, encoding, DoubleByteEncode);
    if (encoding != file->encoding && file->encoding != core::KnownFileEncoding::kAnsi) {
      Fail("the lines read could not be written in the encoding they were read in");
    }
    CheckWritten(file->lines, file->encoding);
    return 0;
  }
  std::vector<std::u16string> lines(1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                            static_cast<unsigned char>(bytes[i]));
    if (unit == u'\r' || unit == u'\n' || unit == u'\u2028' || unit == 0) {
      lines.emplace_back();
    } else {
      lines.back().push_back(unit);
    }
  }
  CheckWritten(lines, static_cast<core::KnownFileEncoding>(way - 1));
  return 0;
}
