/*
 * Joins the byte-level functions of text_file to core's word codec; errors from reading or
 * replacing the file pass through to the caller.
 */
#include "settings/word_file.h"

#include <windows.h>

#include "core/words_codec.h"
#include "forms/code_page.h"
#include "settings/program_dir.h"
#include "settings/text_file.h"

namespace settings {

std::wstring WordFilePath() { return settings::ProgramDir() + L"words.txt"; }

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(settings::LongPath(path).c_str());
  // A query that fails for another reason, such as denied access, also counts as no file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::u16string> LoadWordFile(const std::wstring& path) {
  return core::LoadWords(ReadTextFile(path), [](std::string_view ansi) { return forms::ToU16(forms::FromAnsi(ansi)); });
}

void SaveWordFile(const std::wstring& path, const std::vector<std::u16string>& words) {
  ReplaceTextFile(path, core::SaveWords(words));
}

}  // namespace settings
