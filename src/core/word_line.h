// The strip's line for one word of the text:
//   憂鬱【ゆううつ】 depression; melancholy; dejection
//   食べなかった → 食べる【たべる】 to eat
// the form the text holds when it is inflected, the dictionary form, its
// readings in 【】 (the common ones first, at most two unless more are
// common, ・… for the rest; none for a kana headword), then as many whole
// glosses as the line's width takes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary.h"
#include "core/word_finder.h"

namespace core {

// What a word line says before it is fitted to a width.
struct WordLine {
  std::u16string head;                  // 食べなかった → 食べる【たべる】
  std::vector<std::u16string> glosses;  // the first reading's, in order
  friend bool operator==(const WordLine&, const WordLine&) = default;
};

// A line gives every common reading of its word, and others while it gives
// fewer than this many.
inline constexpr std::size_t kFewestReadings = 2;

// The line of `word`, found in `text`, from its headword's entries. The
// readings go common first, then those with no usage mark, then the marked
// ones (each group in the entries' order); every common one is given, the
// others while the line has fewer than kFewestReadings, and ・… stands for
// the rest: 私【わたし・あたし・…】. The glosses are those of the reading
// given first. A する verb's readings carry the する its dictionary form adds
// (勉強する【べんきょうする】).
WordLine MakeWordLine(const FoundWord& word, std::u16string_view text, const std::vector<DictionaryEntry>& entries);

// Width in pixels of a text on one line in the strip's font.
using LineWidth = std::function<int(std::u16string_view text)>;

// The line's text: the head and the first gloss always (a line too narrow
// even for that ends in an ellipsis where it is drawn), then each further
// gloss, after "; ", while the whole line stays within `maxWidth`. Whole
// glosses only; the measure is asked once per gloss tried. `shown`, when
// given, is how many glosses the text holds.
std::u16string FitWordLine(const WordLine& line, int maxWidth, const LineWidth& width, std::size_t* shown = nullptr);

// The words of `text` looked up in `dictionary`: a line for each of the
// first `maxWords` words in the text's order; `more` when there were more.
struct WordLines {
  std::vector<WordLine> lines;
  bool more = false;
};
WordLines FindWordLines(std::u16string_view text, const Dictionary& dictionary, std::size_t maxWords = 8);

}  // namespace core
