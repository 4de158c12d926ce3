// The words a text holds, for the strip's word lines: from the text's
// start, at each place the longest stretch that is a dictionary word or a
// form of one (食べなかった → 食べる), then on after it. Where no stretch of two
// or more characters is a word, a kanji stands for its own entry; kana and
// punctuation on their own (は, を, 、) are passed over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_lookup.h"

namespace core {

struct FoundWord {
  std::size_t start = 0;   // in UTF-16 units of the text
  std::size_t length = 0;  // the form as written in the text: text.substr(start, length)
  // The dictionary headword to look up (勉強 for 勉強しています).
  std::u16string headword;
  // What the line shows after → (勉強する, 食べる): the headword, or the noun
  // with する when the text holds it as a する verb.
  std::u16string dictionaryForm;
  // The text's form differs from the dictionary form (食べなかった, 勉強した;
  // not 勉強する, not 憂鬱).
  bool inflected = false;
};

struct FoundWords {
  std::vector<FoundWord> words;
  bool more = false;  // words were left out after maxWords
};

// The longest stretch tried, in UTF-16 units: longer than all but a handful
// of EDICT's headwords with their endings, and it bounds the work per place.
inline constexpr std::size_t kMaxWordUnits = 16;

// Deterministic, and linear in the text's length: at most kMaxWordUnits
// stretches are tried at each place, each with a bounded search of
// inflections. Stretches never cross a blank, a control character (NUL
// included), a lone surrogate or sentence punctuation (、。「」！？ …), nor
// split a surrogate pair.
FoundWords FindWords(std::u16string_view text, const WordLookup& dictionary, std::size_t maxWords = 8);

// The helpers the finder reads characters with, shared with the tests.
// Whether the code point stands as a word on its own: the CJK ideographs
// (unified, extensions, compatibility) and 〆, 〇.
bool IsKanji(char32_t codePoint);
// Whether a unit other than a surrogate ends a stretch (see FindWords).
bool IsWordBreak(char16_t unit);

}  // namespace core
