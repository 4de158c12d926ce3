/*
 * Looks at a file by path without reading it: its attributes give the stamp, a trial open tells
 * whether it is readable.
 */
#include "settings/file_stamp.h"

#include <windows.h>

#include "forms/handles.h"
#include "settings/program_dir.h"

namespace settings {

std::optional<FileStamp> StampOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(LongPath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  FileStamp stamp;
  // Widened first, since shifting a 32-bit half by 32 is undefined: high 1 and low 5 give
  // 4294967301.
  stamp.lastWrite = static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
  stamp.size = static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return stamp;
}

bool CanOpenForReading(const std::wstring& path) {
  // Sharing write and delete lets this open succeed beside a program that is writing.
  const forms::UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(file);
}

}  // namespace settings
