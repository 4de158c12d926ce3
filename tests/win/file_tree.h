#pragma once
// Folders of their own for tests that make files, deep ones included (past
// MAX_PATH): made fresh, and removed with all they hold.
#include <windows.h>

#include <string>
#include <string_view>

#include "settings/program_dir.h"

namespace testing_files {

inline void RemoveTree(const std::wstring& directory) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(settings::LongPath(directory + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = directory + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        SetFileAttributesW(settings::LongPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(settings::LongPath(path).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(settings::LongPath(directory).c_str());
}

// A fresh folder beside the program, ending with a backslash; with `depth`
// folders of 30 characters below it.
inline std::wstring FreshFolder(const std::wstring& name, int depth = 0) {
  const std::wstring top = settings::ProgramDir() + name + L"\\";
  RemoveTree(top);
  std::wstring directory = top;
  CreateDirectoryW(settings::LongPath(directory).c_str(), nullptr);
  for (int i = 0; i < depth; ++i) {
    directory += L"ミハルカの深いフォルダ_" + std::to_wstring(100000 + i) + L"_abcdefgh\\";
    CreateDirectoryW(settings::LongPath(directory).c_str(), nullptr);
  }
  return directory;
}

inline DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(settings::LongPath(path).c_str()); }

// A file's bytes, "(none)" when it cannot be opened (other programs may
// be writing it).
inline std::string ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(settings::LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(none)";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

inline void WriteAll(const std::wstring& path, std::string_view bytes) {
  HANDLE file = CreateFileW(settings::LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace testing_files
