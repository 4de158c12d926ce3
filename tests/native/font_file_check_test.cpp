// Whether a file can be a font at all, before a font loader is asked to
// load it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/font_file_check.h"

namespace {

// Most significant byte first, the byte order of sfnt fonts: 0x00010000 becomes 00 01 00 00.
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string U16(std::uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

struct Table {
  const char* tag;
  std::uint32_t offset;
  std::uint32_t length;
};

// Twelve bytes of header and sixteen for each table, without the tables' data, so one table ends
// the directory at byte 28 and two at byte 44.
std::string Directory(std::uint32_t version, std::initializer_list<Table> tables) {
  std::string bytes = U32(version) + U16(static_cast<std::uint16_t>(tables.size())) + U16(0) + U16(0) + U16(0);
  for (const auto& t : tables) bytes += std::string(t.tag, 4) + U32(0) + U32(t.offset) + U32(t.length);
  return bytes;
}

TEST(FontFileCheckTest, OnlyAWholeTableDirectoryWithinTheFilePasses) {
  // The second table ends at 100 + 900 = 1000, so a file of 1000 bytes is just long enough.
  const std::string two = Directory(0x00010000, {{"head", 44, 54}, {"glyf", 100, 900}});
  struct Case {
    const char* label;
    std::string bytes;
    std::uint64_t fileSize;
    bool fits;
  };
  // The offset case adds up to 0x100000010, which cut to 32 bits would be 0x10 and seem to lie
  // inside the file. In the case of too many tables, bytes 4 and 5 are a space and a 't', read as
  // 0x2074 = 8308 tables.
  const Case cases[] = {
      {"TrueType, every table inside", two, 1000, true},
      {"a table ending exactly at the end", two, 1000, true},
      {"the file cut before its last table ends", two, 999, false},
      {"OpenType with CFF outlines", Directory(0x4F54544F, {{"CFF ", 28, 10}}), 38, true},
      {"an old Mac TrueType", Directory(0x74727565, {{"head", 28, 10}}), 38, true},
      {"a collection (.ttc) is not a single font", Directory(0x74746366, {{"head", 28, 10}}), 38, false},
      {"no tables", Directory(0x00010000, {}), 12, false},
      {"a header claiming more tables than the file holds", std::string("\0\1\0\0 this is not a font", 24), 24,
       false},
      {"the directory cut short", two.substr(0, 30), 1000, false},
      {"text", "garbage, not a TrueType font", 28, false},
      {"shorter than a header", std::string("\0\1\0\0", 4), 4, false},
      {"empty", "", 0, false},
      {"an offset past four gigabytes does not wrap", Directory(0x00010000, {{"glyf", 0xFFFFFFF0u, 0x20}}),
       0xFFFFFFFFull, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t end = core::SfntDirectoryEnd(std::string_view(c.bytes).substr(0, core::kSfntHeaderSize));
    EXPECT_EQ(core::SfntTablesFit(c.bytes, c.fileSize), c.fits);
    if (c.fits) {
      // Each passing case holds a directory and nothing after it, so the end worked out from the
      // header alone must be the size of the bytes.
      EXPECT_EQ(end, c.bytes.size());
    }
  }
}

}  // namespace
