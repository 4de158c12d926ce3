#pragma once
// What tells one version of a file from the next without reading it: the
// time of its last write and its size, as the file system keeps them.
#include <cstdint>
#include <optional>
#include <string>

namespace settings {

struct FileStamp {
  std::uint64_t lastWrite = 0;  // 100-nanosecond intervals since 1601
  std::uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// None where there is no file or it cannot be looked at. The file is not
// opened: asking costs no more than a directory lookup.
std::optional<FileStamp> StampOf(const std::wstring& path);

// Whether the file can be opened for reading now: another program may hold
// it, and a read then gives nothing of what it holds.
bool CanOpenForReading(const std::wstring& path);

}  // namespace settings
