#pragma once
// known.txt on disk: the cards a learner marked as known, saved the way
// words.txt is. Errors are raised with the texts the user sees.
#include <optional>
#include <string>
#include <vector>

#include "core/known_file.h"

namespace settings {

std::wstring KnownFilePath();

// Reads and decodes the file (core::ReadKnownFile, the system's code page
// exact); nothing when it is damaged. A file that cannot be read throws.
std::optional<core::KnownFile> LoadKnownFile(const std::wstring& path);

// Replaces the file with `lines` in `encoding` where it holds them, as
// words.txt is replaced; `encoding` becomes the one written once the file
// is in place, and stays as it was when the save fails.
void SaveKnownFile(const std::wstring& path, const std::vector<std::u16string>& lines,
                   core::KnownFileEncoding& encoding);

}  // namespace settings
