// What a practice sheet prints: the characters of a text, each once, and the
// words around them (the header's title, the facts under a model).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/kanji_info.h"

namespace core {

// The characters of `text` in their order, each once; spaces (the
// ideographic one too), tabs and line breaks left out. A lone surrogate is
// no character and is left out as well.
std::vector<char32_t> SheetCharacters(std::u16string_view text);

// The header's title for a text: its first `most` characters, with "…"
// after them when there are more.
std::u16string SheetTitle(const std::vector<char32_t>& characters, std::size_t most);

// UTF-16 of one character.
std::u16string CharacterText(char32_t codePoint);

// The two lines under a model: the readings ("音 セイ、ショウ　訓 い.きる"),
// each kind only when the character has some, and the first meaning.
struct SheetFactsLines {
  std::u16string readings;
  std::u16string meaning;
};
SheetFactsLines SheetFacts(const KanjiFacts& facts, std::u16string_view onLabel, std::u16string_view kunLabel);

}  // namespace core
