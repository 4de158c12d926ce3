#pragma once
// The text files kept beside the program (words.txt, known.txt), read and
// replaced whole. Errors are raised with the texts the user sees.
#include <string>
#include <string_view>

namespace settings {

// The file's bytes; others may read it meanwhile, not write it.
std::string ReadTextFile(const std::wstring& path);

// Puts `bytes` in place of the file in one step (ReplaceFileContents): on
// any failure the old file stays whole.
void ReplaceTextFile(const std::wstring& path, std::string_view bytes);

}  // namespace settings
