#pragma once
// The words for the strip under the big text: dictionary.dat beside the
// program, mapped the first time a text asks for its words (never at
// start-up, never with the facts off) and kept for the run.
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary.h"
#include "core/word_line.h"
#include "kanji/data_file_beside.h"

namespace display {

inline constexpr wchar_t kDictionaryFile[] = L"dictionary.dat";

// The file the program ships is at most 12 MiB; a larger one is taken as
// damaged unread. Mapped, its pages are the file's, shared and not private.
inline constexpr long long kMaxDictionaryBytes = 12 << 20;

// At most this many words of the text get a line; a line of … says there
// were more.
inline constexpr std::size_t kStripWords = 8;

class WordData : public DataFileBeside<core::Dictionary> {
 public:
  // dictionary.dat beside the program.
  WordData() : DataFileBeside(kDictionaryFile, kMaxDictionaryBytes, DataRead::kMap) {}
  // Another file (tests).
  explicit WordData(std::wstring path)
      : DataFileBeside(kDictionaryFile, kMaxDictionaryBytes, DataRead::kMap, std::move(path)) {}
};

// The strip's word lines for `text`, in the text's order, the last one …
// when there were more than kStripWords; when the dictionary is missing or
// damaged, one line that says so instead. None for a text with no
// character to describe, and then the dictionary is not opened.
std::vector<core::WordLine> StripWordLines(std::wstring_view text, WordData& data);

}  // namespace display
