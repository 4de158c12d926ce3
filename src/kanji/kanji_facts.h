#pragma once
// The character's facts for the strip under the big text: kanjidic.dat
// beside the program, read the first time they are asked for and kept for
// the run, and the strip's lines for a text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kanji_info.h"
#include "kanji/data_file_beside.h"

namespace display {

inline constexpr wchar_t kKanjiDataFile[] = L"kanjidic.dat";

// A file larger than this is not the table the program ships (about
// 690 KB): it is taken as damaged unread, so that no file beside the program
// can make it hold more than its memory budget of 2 MiB for the facts.
inline constexpr long long kMaxKanjiDataBytes = 3 << 19;  // 1.5 MiB

class KanjiData : public DataFileBeside<core::KanjiTable> {
 public:
  // kanjidic.dat beside the program.
  KanjiData() : DataFileBeside(kKanjiDataFile, kMaxKanjiDataBytes, DataRead::kCopy) {}
  // Another file (tests).
  explicit KanjiData(std::wstring path)
      : DataFileBeside(kKanjiDataFile, kMaxKanjiDataBytes, DataRead::kCopy, std::move(path)) {}

  // The table, read on the first call: missing when the file is absent or
  // cannot be read, damaged when it is cut, corrupted or too large.
  const core::KanjiTable& Table() { return Get(); }
};

// At most this many characters of the text are described.
inline constexpr std::size_t kStripCharacters = 4;
// A line names the first meanings only: it is read at a glance.
inline constexpr std::size_t kStripMeanings = 3;

// The strip's lines for `text`: one for each character picked (up to four),
// its facts or, without an entry, its code point; then, when the table is
// missing or damaged, one short line that says so. None for a text with
// nothing to describe, and then the table is not read.
// With `codePointsOnly` (a study card whose answer is hidden), each line
// is the character's code point alone, and the table is not read.
std::vector<std::wstring> KanjiStripLines(std::wstring_view text, KanjiData& data, bool codePointsOnly = false);

}  // namespace display
