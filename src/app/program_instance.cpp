/*
 * Turns the program's folder into the two names its copies share. Both start from the folder's
 * final path and go to a core function with UpperCase as the folding to apply, so they agree on
 * what counts as the same folder. Nothing is cached: each call opens the folder again.
 */
#include "app/program_instance.h"

#include <windows.h>

#include "core/instance_name.h"
#include "forms/code_page.h"
#include "forms/handles.h"
#include "settings/program_dir.h"

namespace app {
namespace {

std::u16string UpperCase(std::u16string_view text) {
  // LCMapStringEx takes a length of 0 as an error, so empty text never reaches it.
  if (text.empty()) return {};
  const std::wstring wide = forms::FromU16(text);
  const int length = static_cast<int>(wide.size());
  const int size = LCMapStringEx(LOCALE_NAME_SYSTEM_DEFAULT, LCMAP_UPPERCASE, wide.data(), length, nullptr, 0,
                                 nullptr, nullptr, 0);
  // The first call only asks for the size; when it fails, the text stays in its own case.
  if (size <= 0) return std::u16string(text);
  std::wstring upper(static_cast<std::size_t>(size), L'\0');
  LCMapStringEx(LOCALE_NAME_SYSTEM_DEFAULT, LCMAP_UPPERCASE, wide.data(), length, upper.data(), size, nullptr,
                nullptr, 0);
  return forms::ToU16(upper);
}

std::wstring FinalFolderPath() {
  const std::wstring folder = settings::ProgramDir();
  // No access asked for: only the name is wanted. Backup semantics open a
  // directory.
  forms::UniqueFile handle(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return folder;
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = GetFinalPathNameByHandleW(handle.Get(), path.data(), static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return folder;
    // Success gives the length without the NUL, a short buffer the size with it: a path of 300
    // units answers 301, the buffer grows to 302, and the second call answers 300.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);  // too small: length is the size needed
  }
  return folder;
}

}  // namespace

std::wstring ProgramInstanceKey() { return forms::FromU16(core::InstanceKey(forms::ToU16(FinalFolderPath()), UpperCase)); }

std::wstring ProgramInstanceMutexName() {
  return forms::FromU16(core::InstanceMutexName(forms::ToU16(FinalFolderPath()), UpperCase));
}

}  // namespace app
