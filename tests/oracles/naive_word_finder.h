// The word finder worked out the plain way: every stretch at every place,
// and every chain of rules followed to its end depth first with whole
// strings, no buffers, no bound on how many forms are tried. The tests and
// the fuzzer check core::FindWords against it. Not part of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/inflections.h"
#include "core/word_finder.h"
#include "core/word_lookup.h"

namespace naive {

struct Best {
  std::u16string headword;
  std::u16string dictionaryForm;
  std::size_t steps = 0;
  bool common = false;
};

// Depth first in the table's order reaches the chains in the order of their
// rules, so of the forms with the fewest steps the first common one, or
// else the first one, is the one wanted.
inline void Follow(const std::u16string& form, std::uint32_t kinds, std::size_t steps,
                   const core::WordLookup& dictionary, std::optional<Best>& best) {
  if (best && steps > best->steps) return;
  const auto keep = [&](const std::u16string& headword, std::uint32_t classes) {
    const bool common = (classes & core::word_class::kCommon) != 0;
    if (!best || steps < best->steps || (!best->common && common)) best = Best{headword, form, steps, common};
  };
  const std::uint32_t wanted = kinds & core::form::kDictionary;
  if (wanted != 0) {
    if (dictionary.Classes(form) & wanted) {
      keep(form, dictionary.Classes(form));
      return;
    }
    const std::u16string suru = u"する";
    if ((wanted & core::word_class::kSuru) && form.size() > suru.size() &&
        form.compare(form.size() - suru.size(), suru.size(), suru) == 0) {
      const std::u16string noun = form.substr(0, form.size() - suru.size());
      if (dictionary.Classes(noun) & core::word_class::kSuruNoun) {
        keep(noun, dictionary.Classes(noun));
        return;
      }
    }
  }
  if ((best && steps == best->steps) || steps == core::kMaxInflectionSteps) return;
  for (const core::InflectionRule& rule : core::InflectionRules()) {
    if (!(rule.In() & kinds)) continue;
    const std::u16string from = rule.From();
    if (form.size() < from.size() || form.compare(form.size() - from.size(), from.size(), from) != 0) continue;
    if (rule.wholeWord && form.size() != from.size()) continue;
    const std::u16string next = form.substr(0, form.size() - from.size()) + rule.To();
    if (!next.empty()) Follow(next, rule.Out(), steps + 1, dictionary, best);
  }
}

inline std::optional<Best> DictionaryForm(std::u16string_view written, const core::WordLookup& dictionary) {
  std::optional<Best> best;
  Follow(std::u16string(written), core::form::kWritten, 0, dictionary, best);
  return best;
}

inline core::FoundWords FindWords(std::u16string_view text, const core::WordLookup& dictionary,
                                  std::size_t maxWords) {
  // The text as characters: where each starts, how many units, and whether
  // a word can hold it.
  struct Character {
    std::size_t start;
    std::size_t units;
    char32_t codePoint;
    bool inWord;
  };
  std::u16string copy(text);
  std::vector<Character> characters;
  for (std::size_t i = 0; i < copy.size();) {
    const char16_t c = copy[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < copy.size() && copy[i + 1] >= 0xDC00 && copy[i + 1] <= 0xDFFF) {
      characters.push_back({i, 2, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (copy[i + 1] - 0xDC00), true});
      i += 2;
    } else {
      characters.push_back({i, 1, c, !high && !low && !core::IsWordBreak(c)});
      i += 1;
    }
  }

  core::FoundWords found;
  for (std::size_t k = 0; k < characters.size();) {
    std::optional<core::FoundWord> word;
    // Every stretch of two or more word characters within the limit, longest first.
    std::size_t last = k;
    while (last < characters.size() && characters[last].inWord &&
           characters[last].start + characters[last].units - characters[k].start <= core::kMaxWordUnits) {
      ++last;
    }
    for (std::size_t end = last; end >= k + 2 && !word; --end) {
      const std::size_t length = characters[end - 1].start + characters[end - 1].units - characters[k].start;
      const std::u16string written = copy.substr(characters[k].start, length);
      if (const std::optional<Best> best = DictionaryForm(written, dictionary)) {
        word = core::FoundWord{characters[k].start, length, best->headword, best->dictionaryForm,
                               written != best->dictionaryForm};
      }
    }
    if (!word && last > k && core::IsKanji(characters[k].codePoint)) {
      const std::u16string kanji = copy.substr(characters[k].start, characters[k].units);
      if (dictionary.Classes(kanji) != 0) word = core::FoundWord{characters[k].start, kanji.size(), kanji, kanji, false};
    }
    if (!word) {
      ++k;
      continue;
    }
    if (found.words.size() == maxWords) {
      found.more = true;
      break;
    }
    while (k < characters.size() && characters[k].start < word->start + word->length) ++k;
    found.words.push_back(*word);
  }
  return found;
}

}  // namespace naive
