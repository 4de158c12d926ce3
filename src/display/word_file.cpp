/*
 * Reads the word list whole into memory before decoding it, and writes it back through a temporary
 * file that is then renamed over the old one. The text format is left to the core codec; the code
 * here deals with handles, partial transfers and errors. Failures to open, read, write or replace
 * are thrown as forms::Error.
 */
#include "display/word_file.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "core/integer_text.h"
#include "core/words_codec.h"
#include "display/texts.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/handles.h"
#include "forms/program_dir.h"

namespace display {
namespace {

[[noreturn]] void Fail(const wchar_t* pattern, const std::wstring& path) {
  throw forms::Error(forms::FormatMessageWithPath(pattern, path));
}

}  // namespace

std::wstring WordFilePath() { return forms::ProgramDir() + L"words.txt"; }

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::u16string> LoadWordFile(const std::wstring& path) {
  forms::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) Fail(kOpenError, path);
  LARGE_INTEGER size{};
  // The limit also keeps the byte count within the DWORD that ReadFile takes.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > INT_MAX) Fail(kOpenError, path);
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr)) {
      Fail(kOpenError, path);
    }
    // The file ended before the size taken above: what was read is kept, and the buffer is cut to
    // it below.
    if (read == 0) break;
    done += read;
  }
  bytes.resize(done);
  return core::LoadWords(bytes, [](std::string_view ansi) { return forms::ToU16(forms::FromAnsi(ansi)); });
}

void SaveWordFile(const std::wstring& path, const std::vector<std::u16string>& words) {
  const std::string bytes = core::SaveWords(words);
  // The process id keeps two running copies of the program off each other's temporary file:
  // process 1234 writes words.txt.1234.tmp.
  const std::wstring temporary = path + L"." + forms::FromU16(core::DecimalText(GetCurrentProcessId())) + L".tmp";
  {
    forms::UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail(kCreateError, path);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      DWORD written = 0;
      // At most 1 MiB a call: 2.5 MiB goes out as 1, 1 and 0.5. A short write counts as a failure.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
      ok = WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) && written == chunk;
      done += written;
    }
    // Flushed before the rename, or a power cut could leave the final name on incomplete contents.
    if (ok) ok = FlushFileBuffers(file.Get()) != 0;
    if (!ok) {
      // Opened without sharing, the file can't be deleted until this handle is closed.
      file.Reset();
      DeleteFileW(temporary.c_str());
      throw forms::Error(kWriteError);
    }
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    Fail(kCreateError, path);
  }
}

}  // namespace display
