/*
 * Turns a text into what a practice sheet prints. SheetCharacters decodes UTF-16 into distinct
 * code points; SheetTitle takes such a list and encodes its start again through CharacterText.
 * SheetFacts stands apart from them, joining a character's readings and picking its first meaning.
 * No state is kept between calls.
 */
#include "core/sheet_text.h"

#include <algorithm>

namespace core {
namespace {

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\u3000' || c == U'\u00A0' ||
         c == U'\u2028' || c == U'\u2029' || c == U'\v' || c == U'\f';
}

void AppendJoined(std::u16string& out, const std::vector<std::u16string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += u"、";
    out += items[i];
  }
}

}  // namespace

std::vector<char32_t> SheetCharacters(std::u16string_view text) {
  std::vector<char32_t> characters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D842 DFB7, for example, gives 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7. The extra step of
      // i passes the low half, which would otherwise come up next as a lone surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    if (IsBlank(c)) continue;
    // A sheet holds a few hundred characters at most: a linear look is
    // cheaper than a set's allocations.
    if (std::find(characters.begin(), characters.end(), c) == characters.end()) characters.push_back(c);
  }
  return characters;
}

std::u16string CharacterText(char32_t c) {
  if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
  // Undoes the sum in SheetCharacters: 0x20BB7 - 0x10000 is 0x10BB7, whose upper bits 0x42 and
  // lower ten bits 0x3B7 give D842 DFB7.
  return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

std::u16string SheetTitle(const std::vector<char32_t>& characters, std::size_t most) {
  std::u16string title;
  for (std::size_t i = 0; i < characters.size() && i < most; ++i) title += CharacterText(characters[i]);
  if (characters.size() > most) title += u"…";
  return title;
}

SheetFactsLines SheetFacts(const KanjiFacts& facts, std::u16string_view onLabel, std::u16string_view kunLabel) {
  SheetFactsLines lines;
  if (!facts.onReadings.empty()) {
    lines.readings += onLabel;
    AppendJoined(lines.readings, facts.onReadings);
  }
  if (!facts.kunReadings.empty()) {
    // The wide space only parts the two kinds, so kun readings alone begin with their label.
    if (!lines.readings.empty()) lines.readings += u"\u3000";
    lines.readings += kunLabel;
    AppendJoined(lines.readings, facts.kunReadings);
  }
  if (!facts.meanings.empty()) lines.meaning = facts.meanings.front();
  return lines;
}

}  // namespace core
