/*
 * Checks that a font file's table directory and the tables it lists end within the file.
 * SfntDirectoryEnd derives the directory's size from the header, 0 meaning refused; SfntTablesFit
 * relies on that size before it walks the records.
 */
#include "core/font_file_check.h"

namespace core {
namespace {

// The caller ensures four bytes from `at`; unsigned char keeps bytes from 0x80 up from
// sign-extending.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint16_t BigEndian16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 1]));
}

}  // namespace

std::size_t SfntDirectoryEnd(std::string_view header) {
  if (header.size() < kSfntHeaderSize) return 0;
  const std::uint32_t version = BigEndian32(header, 0);
  // TrueType outlines (1.0, or 'true' on older Macs) or CFF ones ('OTTO').
  if (version != 0x00010000 && version != 0x74727565 && version != 0x4F54544F) return 0;
  const std::uint16_t tables = BigEndian16(header, 4);
  if (tables == 0) return 0;
  return kSfntHeaderSize + tables * kSfntTableRecordSize;
}

bool SfntTablesFit(std::string_view directory, std::uint64_t fileSize) {
  // substr shortens to what is there, so a cut header gives 0 and is refused below.
  const std::size_t end = SfntDirectoryEnd(directory.substr(0, kSfntHeaderSize));
  if (end == 0 || directory.size() < end || fileSize < end) return false;
  for (std::size_t record = kSfntHeaderSize; record < end; record += kSfntTableRecordSize) {
    // Summed in 64 bits: in 32, offset 0xFFFFFFFF plus length 2 would wrap to 1 and pass.
    const std::uint64_t offset = BigEndian32(directory, record + 8);
    const std::uint64_t length = BigEndian32(directory, record + 12);
    if (offset + length > fileSize) return false;
  }
  return true;
}

}  // namespace core
