// Any text through the word finder over the tests' small dictionary: it
// must agree with the exhaustive finder of tests/oracles (the same words,
// the same dictionary forms, the same `more`), give words that lie in the
// text in order, and give them again for the same text. The input is read
// two ways, chosen by its first byte: as UTF-16LE (any units at all: lone
// surrogates, NUL), or as a list of pieces (the table's words and stems, the
// inflection table's endings, kana, punctuation), one byte each, which
// reaches the long chains of endings raw units seldom would.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/inflections.h"
#include "core/word_finder.h"
#include "native/word_table.h"
#include "oracles/naive_word_finder.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "word finder: %s\n", what);
  std::abort();
}

const std::vector<std::u16string>& Pieces() {
  static const std::vector<std::u16string> pieces = [] {
    std::vector<std::u16string> all = {u"憂鬱", u"薔薇", u"花",  u"火",     u"食べ", u"書",       u"行",
                                       u"来",   u"勉強", u"美し", u"よ",     u"の",   u"は",       u"、",
                                       u"。",   u" ",    u"い",   u"る",     u"日本", u"語",       u"私",
                                       u"あ",   u"な",   u"き",   u"\xD800", u"\xDC00", u"\U00020B9F", std::u16string(1, u'\0')};
    for (const core::InflectionRule& rule : core::InflectionRules()) all.emplace_back(rule.From());
    return all;
  }();
  return pieces;
}

bool SameWords(const core::FoundWords& a, const core::FoundWords& b) {
  if (a.more != b.more || a.words.size() != b.words.size()) return false;
  for (std::size_t i = 0; i < a.words.size(); ++i) {
    const core::FoundWord& x = a.words[i];
    const core::FoundWord& y = b.words[i];
    if (x.start != y.start || x.length != y.length || x.headword != y.headword ||
        x.dictionaryForm != y.dictionaryForm || x.inflected != y.inflected) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t maxWords = data[1] % 12;
  std::u16string text;
  if (data[0] % 2 == 0) {
    const std::vector<std::u16string>& pieces = Pieces();
    for (std::size_t i = 2; i < size; ++i) text += pieces[data[i] % pieces.size()];
  } else {
    for (std::size_t i = 2; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  }

  const testing_words::WordTable& dictionary = testing_words::SmallDictionary();
  const core::FoundWords found = core::FindWords(text, dictionary, maxWords);
  if (found.words.size() > maxWords) Fail("more words than asked for");
  std::size_t end = 0;
  for (const core::FoundWord& word : found.words) {
    if (word.start < end || word.length == 0 || word.start + word.length > text.size()) Fail("a word outside the text or out of order");
    if (word.length > core::kMaxWordUnits) Fail("a stretch longer than the bound");
    if (dictionary.Classes(word.headword) == 0) Fail("a headword the dictionary lacks");
    const std::u16string_view written = std::u16string_view(text).substr(word.start, word.length);
    if (word.inflected != (written != word.dictionaryForm)) Fail("inflected does not say whether the form differs");
    end = word.start + word.length;
  }
  if (!SameWords(found, core::FindWords(text, dictionary, maxWords))) Fail("the same text gave other words");
  if (!SameWords(found, naive::FindWords(text, dictionary, maxWords))) Fail("differs from the exhaustive finder");
  return 0;
}
