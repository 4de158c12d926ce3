#pragma once
// words.txt on disk. Errors are raised with the texts the user sees.
#include <string>
#include <vector>

namespace display {

std::wstring WordFilePath();
bool FileExists(const std::wstring& path);  // a file, not a directory; any length

// Reads and decodes the file; others may read it meanwhile, not write it.
std::vector<std::u16string> LoadWordFile(const std::wstring& path);

// Writes the list to a temporary file beside the old one, flushes it and
// puts it in place in one step: on any failure the old file stays whole.
// Paths of any length.
void SaveWordFile(const std::wstring& path, const std::vector<std::u16string>& words);

}  // namespace display
