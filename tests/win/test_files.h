#pragma once
// Files of the Wine suites. The program keeps set.ini and words.txt in its
// own directory, and so do the tests: a name means a file beside the test
// program, a path any file.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "forms/handles.h"
#include "settings/program_dir.h"

namespace testing_files {

inline std::wstring BesideProgram(std::wstring_view name) { return settings::ProgramDir() + std::wstring(name); }

inline bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Removes the file even when a test left it read-only.
inline void RemoveFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

inline void Remove(std::wstring_view name) { RemoveFile(BesideProgram(name)); }

// The file's bytes; nothing when it cannot be opened (missing, or held by
// another program), which an empty file is not.
inline std::optional<std::string> FileBytes(const std::wstring& path) {
  forms::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(GetFileSize(file.Get(), nullptr)), '\0');
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

// The bytes of a file beside the program; empty when it cannot be opened.
inline std::string ReadBytes(std::wstring_view name) { return FileBytes(BesideProgram(name)).value_or(""); }

// Makes the file hold exactly `bytes`. A test that goes on from a file it
// did not manage to lay down tests nothing, so a file that is not created
// and written whole fails the test, naming the file and the system's error.
inline void WriteFileBytes(const std::wstring& path, std::string_view bytes) {
  {
    forms::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      ADD_FAILURE() << "cannot create " << path << " (error " << GetLastError() << ")";
      return;
    }
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
      ADD_FAILURE() << "cannot write " << path << " whole (error " << GetLastError() << ")";
      return;
    }
  }
  if (FileBytes(path) != std::string(bytes)) ADD_FAILURE() << path << " does not hold what was written";
}

inline void WriteBytes(std::wstring_view name, std::string_view bytes) { WriteFileBytes(BesideProgram(name), bytes); }

// Shift-JIS bytes of a text (the tests run in code page 932).
inline std::string Sjis(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(932, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(932, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Holds a file beside the program open sharing nothing, as another program
// can; creates it when it is not there.
class HeldFile {
 public:
  explicit HeldFile(std::wstring_view name)
      : file_(CreateFileW(BesideProgram(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr)) {}
  bool Held() const { return static_cast<bool>(file_); }

 private:
  forms::UniqueFile file_;
};

}  // namespace testing_files
