// Feeds arbitrary bytes to the kanjidic.dat reader as if they were the file
// beside the program. ASan catches any read past the bytes; the checks below
// catch a table that calls itself ok but does not behave as one: every
// indexed code point must be found as itself, in strictly ascending order,
// with an accepted stroke count, and a code point between two indexed ones
// must find nothing; each entry's ranks are its facts' own, and every study
// set built from the table holds as many cards as its count, each an
// indexed code point belonging to the set. The same bytes, taken as UTF-16, go through the
// character picker and the line formatter as the strip would use them.
#include "core/kanji_info.h"
#include "core/study_set.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "kanji table: %s\n", what);
  std::abort();
}

const core::KanjiLineLabels kLabels = {
    u"画", {u"小1", u"小2", u"小3", u"小4", u"小5", u"小6"}, u"常用", u"人名用"};

void CheckLine(char32_t codePoint, const std::optional<core::KanjiFacts>& facts) {
  const std::u16string line = core::FormatKanjiLine(codePoint, facts, kLabels);
  const std::u16string codePointText = core::CodePointText(codePoint);
  if (line.find(codePointText) == std::u16string::npos) Fail("a line lacks its code point");
  if (!facts && !line.ends_with(codePointText)) Fail("a character without facts shows more than its code point");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const core::KanjiTable table{std::string(bytes)};

  if (table.State() != core::KanjiDataState::kOk) {
    if (table.State() != core::KanjiDataState::kDamaged) Fail("a table made from bytes is neither ok nor damaged");
    if (table.Size() != 0 || table.Find(U'鬱') || !table.Attribution().empty()) Fail("a damaged table answers");
  } else {
    table.Attribution();
    for (std::size_t i = 0; i < table.Size(); ++i) {
      const char32_t codePoint = table.CodePointAt(i);
      if (i > 0 && codePoint <= table.CodePointAt(i - 1)) Fail("the index is not strictly ascending");
      const std::optional<core::KanjiFacts> facts = table.Find(codePoint);
      if (!facts || facts->codePoint != codePoint) Fail("an indexed code point is not found as itself");
      if (facts->strokeCount < 1) Fail("an entry has no accepted stroke count");
      if (codePoint > 0 && (i == 0 || table.CodePointAt(i - 1) != codePoint - 1) && table.Find(codePoint - 1)) {
        Fail("a code point outside the index is found");
      }
      CheckLine(codePoint, facts);
      const core::KanjiRanks ranks = table.RanksAt(i);
      if (ranks.grade != facts->grade || ranks.jlpt != facts->jlpt || ranks.freq != facts->freq) {
        Fail("an entry's ranks are not its facts'");
      }
    }
    const core::StudySetSizes sizes = core::CountStudySets(table);
    for (std::size_t s = 1; s < core::kStudySetCount; ++s) {
      const auto set = static_cast<core::StudySet>(s);
      const std::vector<char32_t> order = core::StudyOrder(table, set);
      if (order.size() != sizes[s]) Fail("a set's order and its count differ");
      for (const char32_t c : order) {
        const std::optional<core::KanjiFacts> facts = table.Find(c);
        if (!facts || !core::InStudySet(set, {facts->grade, facts->jlpt, facts->freq})) {
          Fail("a set holds a character that is not in it");
        }
      }
    }
  }

  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  const std::vector<char32_t> picked = core::PickCharacters(text);
  if (picked.size() > 4) Fail("more than four characters picked");
  for (std::size_t i = 0; i < picked.size(); ++i) {
    if (std::find(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(i), picked[i]) != picked.begin() + static_cast<std::ptrdiff_t>(i)) {
      Fail("a character picked twice");
    }
    CheckLine(picked[i], table.Find(picked[i]));
  }
  return 0;
}
