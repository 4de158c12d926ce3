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

// None where there is no file, or where it cannot be opened for reading
// now (another program holds it): what was read of it then says nothing.
std::optional<FileStamp> StampOf(const std::wstring& path);

}  // namespace settings
