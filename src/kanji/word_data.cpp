/*
 * Turns a text into lines of words for display, checking first that the text has a character worth
 * looking up. A dictionary in any state but kOk yields a single message line instead of words.
 */
#include "kanji/word_data.h"

#include "core/kanji_info.h"
#include "forms/code_page.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace display {

std::vector<core::WordLine> StripWordLines(std::wstring_view text, WordData& data) {
  std::vector<core::WordLine> lines;
  const std::u16string units = forms::ToU16(text);
  // Asking for one character is enough to learn whether there is any. Keep this ahead of
  // data.Get(), which may have to open the file.
  if (core::PickCharacters(units, 1).empty()) return lines;
  const core::Dictionary& dictionary = data.Get();
  if (dictionary.State() != core::KanjiDataState::kOk) {
    const UINT id = dictionary.State() == core::KanjiDataState::kMissing ? IDS_WORDS_DATA_MISSING : IDS_WORDS_DATA_DAMAGED;
    lines.push_back({forms::ToU16(forms::LoadText(id)), {}});
    return lines;
  }
  core::WordLines found = core::FindWordLines(units, dictionary, kStripWords);
  lines = std::move(found.lines);
  if (found.more) lines.push_back({u"…", {}});
  return lines;
}

}  // namespace display
