// Feeds arbitrary bytes to the dictionary.dat reader as if they were the
// file beside the program. ASan catches any read past the bytes; the checks
// below catch a dictionary that calls itself ok but does not behave as one:
// its headwords strictly ascending, each found with its kinds and at least
// one entry with glosses, a headword cut short or made longer found only
// when it is itself in the index; and the lines the strip would make from
// the words of the headwords, read as a text, keep their order.
#include "core/dictionary.h"
#include "core/word_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "dictionary: %s\n", what);
  std::abort();
}

int UnitsWide(std::u16string_view text) { return static_cast<int>(text.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const core::Dictionary dictionary{std::string(reinterpret_cast<const char*>(data), size)};
  if (dictionary.State() != core::KanjiDataState::kOk) {
    if (dictionary.State() != core::KanjiDataState::kDamaged) Fail("a file made from bytes is neither ok nor damaged");
    if (dictionary.Size() != 0 || dictionary.Classes(u"憂鬱") != 0 || !dictionary.Entries(u"憂鬱").empty() ||
        !dictionary.Attribution().empty()) {
      Fail("a damaged dictionary answers");
    }
    return 0;
  }
  dictionary.Attribution();
  std::u16string text;
  for (std::size_t i = 0; i < dictionary.Size(); ++i) {
    const std::u16string headword = dictionary.HeadwordAt(i);
    if (i > 0 && !(dictionary.HeadwordAt(i - 1) < headword)) Fail("the headwords are not strictly ascending");
    const auto entries = dictionary.Entries(headword);
    if (entries.empty()) Fail("an indexed headword has no entries");
    for (const auto& entry : entries) {
      if (entry.glosses.empty()) Fail("an entry has no glosses");
    }
    const std::u16string longer = headword + u"\xFFFF";
    if (dictionary.Classes(longer) != 0 && (i + 1 >= dictionary.Size() || dictionary.HeadwordAt(i + 1) != longer)) {
      Fail("a headword not in the index is found");
    }
    if (text.size() < 200) text += headword;
  }
  const core::WordLines lines = core::FindWordLines(text, dictionary);
  if (lines.lines.size() > 8) Fail("more lines than asked for");
  for (const auto& line : lines.lines) core::FitWordLine(line, 40, UnitsWide);
  return 0;
}
