#include "core/word_finder.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/inflections.h"

namespace core {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsPair(std::u16string_view text, std::size_t at) {
  return IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
}

// The character at `at` takes two units when it is a whole pair; a lone
// surrogate is a character of one unit that no word holds.
std::size_t CharacterUnits(std::u16string_view text, std::size_t at) { return IsPair(text, at) ? 2 : 1; }

bool CanBeInWord(std::u16string_view text, std::size_t at) {
  const char16_t unit = text[at];
  if (IsHighSurrogate(unit)) return IsPair(text, at);
  return !IsLowSurrogate(unit) && !IsWordBreak(unit);
}

char32_t CodePointAt(std::u16string_view text, std::size_t at) {
  if (!IsPair(text, at)) return text[at];
  return 0x10000 + ((static_cast<char32_t>(text[at]) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
}

// The word that starts at `at`, if any: the longest stretch of two or more
// characters the dictionary knows in some form, else the kanji there.
std::optional<FoundWord> WordAt(std::u16string_view text, std::size_t at, const WordLookup& dictionary) {
  // Where each possible stretch ends, one character more each time.
  std::array<std::size_t, kMaxWordUnits> ends;
  std::size_t endCount = 0;
  for (std::size_t end = at; end < text.size() && CanBeInWord(text, end);) {
    end += CharacterUnits(text, end);
    if (end - at > kMaxWordUnits) break;
    ends[endCount++] = end;
  }
  for (std::size_t i = endCount; i-- > 1;) {
    const std::u16string_view written = text.substr(at, ends[i] - at);
    if (std::optional<DictionaryForm> form = FindDictionaryForm(written, dictionary)) {
      const bool inflected = written != form->dictionaryForm;
      return FoundWord{at, written.size(), std::move(form->headword), std::move(form->dictionaryForm), inflected};
    }
  }
  if (endCount == 0 || !IsKanji(CodePointAt(text, at))) return std::nullopt;
  const std::u16string_view kanji = text.substr(at, ends[0] - at);
  if (dictionary.Classes(kanji) == 0) return std::nullopt;
  return FoundWord{at, kanji.size(), std::u16string(kanji), std::u16string(kanji), false};
}

}  // namespace

bool IsKanji(char32_t codePoint) {
  return (codePoint >= 0x4E00 && codePoint <= 0x9FFF) || (codePoint >= 0x3400 && codePoint <= 0x4DBF) ||
         (codePoint >= 0xF900 && codePoint <= 0xFAFF) || (codePoint >= 0x20000 && codePoint <= 0x3FFFF) ||
         codePoint == 0x3006 || codePoint == 0x3007;
}

bool IsWordBreak(char16_t unit) {
  if (unit <= 0x20 || (unit >= 0x7F && unit <= 0xA0)) return true;  // controls, NUL, space, NBSP
  switch (unit) {
    case u'!': case u'"': case u'(': case u')': case u',': case u'?': case u'[': case u']':
    case u'\u1680': case u'\u2028': case u'\u2029': case u'\u202F': case u'\u205F': case u'\u3000':
    case u'、': case u'。': case u'「': case u'」': case u'『': case u'』': case u'【': case u'】':
    case u'（': case u'）': case u'！': case u'？': case u'，': case u'．':
      return true;
    default:
      return unit >= 0x2000 && unit <= 0x200A;
  }
}

FoundWords FindWords(std::u16string_view text, const WordLookup& dictionary, std::size_t maxWords) {
  FoundWords found;
  for (std::size_t at = 0; at < text.size();) {
    std::optional<FoundWord> word;
    if (CanBeInWord(text, at)) word = WordAt(text, at, dictionary);
    if (!word) {
      at += CharacterUnits(text, at);
      continue;
    }
    if (found.words.size() == maxWords) {
      found.more = true;
      break;
    }
    at += word->length;
    found.words.push_back(std::move(*word));
  }
  return found;
}

}  // namespace core
