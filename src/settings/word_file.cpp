#include "settings/word_file.h"

#include <windows.h>

#include <climits>
#include <optional>

#include "core/words_codec.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "settings/file_read.h"
#include "settings/file_replace.h"
#include "forms/handles.h"
#include "settings/program_dir.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace settings {
namespace {

[[noreturn]] void Fail(UINT pattern, const std::wstring& path) {
  throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(pattern), path));
}

}  // namespace

std::wstring WordFilePath() { return settings::ProgramDir() + L"words.txt"; }
std::wstring KnownFilePath() { return settings::ProgramDir() + L"known.txt"; }

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(settings::LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::u16string> LoadWordFile(const std::wstring& path) {
  forms::UniqueFile file(CreateFileW(settings::LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) Fail(IDS_OPEN_ERROR, path);
  const std::int64_t size = settings::FileSize(file.Get());
  if (size < 0 || size > INT_MAX) Fail(IDS_OPEN_ERROR, path);
  const std::optional<std::string> bytes = settings::ReadBytes(file.Get(), static_cast<std::size_t>(size));
  if (!bytes) Fail(IDS_OPEN_ERROR, path);
  return core::LoadWords(*bytes, [](std::string_view ansi) { return forms::ToU16(forms::FromAnsi(ansi)); });
}

void SaveWordFile(const std::wstring& path, const std::vector<std::u16string>& words) {
  switch (settings::ReplaceFileContents(path, core::SaveWords(words))) {
    case settings::ReplaceResult::kDone:
      return;
    case settings::ReplaceResult::kNotCreated:
      Fail(IDS_CREATE_ERROR, path);
    case settings::ReplaceResult::kNotWritten:
      throw forms::Error(forms::LoadText(IDS_STREAM_WRITE_ERROR));
  }
}

}  // namespace settings
