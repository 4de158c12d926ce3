#pragma once
// words.txt on disk. Errors are raised with the texts the user sees.
#include <string>
#include <vector>

namespace settings {

std::wstring WordFilePath();
bool FileExists(const std::wstring& path);  // a file, not a directory; any length

// Reads and decodes the file; others may read it meanwhile, not write it.
std::vector<std::u16string> LoadWordFile(const std::wstring& path);

// Writes the list to words.txt.tmp beside the old file, flushes it and puts
// it in place in one step, the old file's hidden mark, security and streams
// passing to the new one: on any failure the old file stays whole. Where the
// folder takes no new files but words.txt may be written, writes it in place.
// Paths of any length.
void SaveWordFile(const std::wstring& path, const std::vector<std::u16string>& words);

}  // namespace settings
