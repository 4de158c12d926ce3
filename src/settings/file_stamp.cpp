#include "settings/file_stamp.h"

#include <windows.h>

#include "forms/handles.h"
#include "settings/program_dir.h"

namespace settings {

std::optional<FileStamp> StampOf(const std::wstring& path) {
  forms::UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  FileStamp stamp;
  stamp.lastWrite = static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
  stamp.size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  return stamp;
}

}  // namespace settings
