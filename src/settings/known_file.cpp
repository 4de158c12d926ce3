/*
 * Moves the list of known cards between disk and memory. The bytes travel whole through text_file,
 * core handles the format, and the lambdas here lend it the system's code page, answering nullopt
 * for text that cannot be converted exactly.
 */
#include "settings/known_file.h"

#include "forms/code_page.h"
#include "settings/program_dir.h"
#include "settings/text_file.h"

namespace settings {

std::wstring KnownFilePath() { return settings::ProgramDir() + L"known.txt"; }

std::optional<core::KnownFile> LoadKnownFile(const std::wstring& path) {
  return core::ReadKnownFile(ReadTextFile(path), [](std::string_view bytes) -> std::optional<std::u16string> {
    const std::optional<std::wstring> text = forms::FromAnsiExact(bytes);
    if (!text) return std::nullopt;
    return forms::ToU16(*text);
  });
}

void SaveKnownFile(const std::wstring& path, const std::vector<std::u16string>& lines,
                   core::KnownFileEncoding& encoding) {
  // The writer works on a copy: when ReplaceTextFile throws, the caller's encoding still matches
  // the file left on disk.
  core::KnownFileEncoding written = encoding;
  const std::string bytes = core::WriteKnownFile(lines, written, [](std::u16string_view text) -> std::optional<std::string> {
    const std::wstring wide = forms::FromU16(text);
    if (!forms::AnsiCanHold(wide)) return std::nullopt;
    return forms::ToAnsi(wide);
  });
  ReplaceTextFile(path, bytes);
  encoding = written;
}

}  // namespace settings
