// Whether a file can be a font at all, from its first bytes: the structure
// a TrueType or OpenType file opens with (an sfnt header and its table
// directory). Font loaders are asked to load only files that pass; Wine's
// reads past the end of a file whose directory claims more tables than the
// file holds, and the process dies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// The header: the sfnt version and the number of tables, among others.
inline constexpr std::size_t kSfntHeaderSize = 12;
inline constexpr std::size_t kSfntTableRecordSize = 16;

// How many bytes from the start of the file the check needs: the header and
// the table directory it announces. 0 when `header` (the file's first
// kSfntHeaderSize bytes) is not that of a single TrueType or OpenType font.
std::size_t SfntDirectoryEnd(std::string_view header);

// Whether the directory (the file's first SfntDirectoryEnd bytes) announces
// at least one table, and every table lies within the file's `fileSize`
// bytes.
bool SfntTablesFit(std::string_view directory, std::uint64_t fileSize);

}  // namespace core
