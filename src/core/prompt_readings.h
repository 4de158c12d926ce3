// What a writing card shows in place of its text: the readings in kana. A
// character's come from KANJIDIC2 (kanjidic.dat), a word's from EDICT
// (dictionary.dat).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary.h"
#include "core/kanji_info.h"

namespace core {

// The on readings kept at most: KANJIDIC2 gives the common ones first and
// rare ones after them (生 has セイ, ショウ, and more).
inline constexpr std::size_t kMostOnReadings = 2;
// The kun readings kept when EDICT cannot tell the common ones.
inline constexpr std::size_t kMostPlainKunReadings = 2;

// A kun reading as kana alone: the okurigana's dot taken out (ふさ.ぐ →
// ふさぐ) and the hyphens that mark a prefix or a suffix dropped.
std::u16string KunAsKana(std::u16string_view kun);

// A character's readings, on (katakana) then kun (hiragana), each once:
// the first kMostOnReadings on readings; the kun readings whose word (the
// character with its okurigana, 塞ぐ for ふさ.ぐ) is a common word of EDICT
// with that reading, or without `words` (or with none common and no on
// reading) the first kMostPlainKunReadings.
std::vector<std::u16string> CharacterReadings(const KanjiFacts& facts, const Dictionary* words);

// A word's reading: the reading of its first common entry in EDICT, else
// of its first entry; a kana headword is its own reading; empty when EDICT
// does not hold the word.
std::u16string WordReading(std::u16string_view word, const Dictionary& words);

}  // namespace core
