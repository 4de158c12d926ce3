#pragma once
// Files beside the test program: the program keeps set.ini and words.txt in
// its own directory, and so do the tests.
#include <windows.h>

#include <string>
#include <string_view>

#include "forms/program_dir.h"

namespace testing_files {

inline std::wstring BesideProgram(std::wstring_view name) { return forms::ProgramDir() + std::wstring(name); }

inline void Remove(std::wstring_view name) {
  const std::wstring path = BesideProgram(name);
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

inline void WriteBytes(std::wstring_view name, std::string_view bytes) {
  HANDLE file = CreateFileW(BesideProgram(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

inline std::string ReadBytes(std::wstring_view name) {
  HANDLE file = CreateFileW(BesideProgram(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// Shift-JIS bytes of a text (the tests run in code page 932).
inline std::string Sjis(std::wstring_view text) {
  const int size = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Holds a file open sharing nothing, as another program can.
class HeldFile {
 public:
  explicit HeldFile(std::wstring_view name)
      : handle_(CreateFileW(BesideProgram(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace testing_files
