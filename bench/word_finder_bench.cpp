// The words of a 20-character text, inflections included, over a lookup
// the size of the real dictionary: the headwords of Debian's EDICT
// (/usr/share/edict/edict, or the file named by MIHARUKA_EDICT) with their
// kinds (and the common-word mark), and the readings of the words usually
// written in kana (uk), as dictionary.dat holds them, in a sorted table
// searched by halves.
// Beside it, in the same run: the exhaustive finder of tests/oracles, and
// the same texts looked up without inflections (every stretch asked once),
// the floor any finder pays. The `lookups` counter is the dictionary's
// answers per text.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/word_finder.h"
#include "core/word_lookup.h"
#include "native/word_table.h"
#include "oracles/naive_word_finder.h"

namespace {

namespace wc = core::word_class;

std::uint32_t ClassOfTag(std::string_view tag) {
  static const std::pair<std::string_view, std::uint32_t> kTags[] = {
      {"v1", wc::kIchidan},       {"v1-s", wc::kIchidan},     {"v5u", wc::kGodanU},      {"v5u-s", wc::kGodanU},
      {"v5k", wc::kGodanKu},      {"v5k-s", wc::kGodanIku},   {"v5g", wc::kGodanGu},     {"v5s", wc::kGodanSu},
      {"v5t", wc::kGodanTsu},     {"v5n", wc::kGodanNu},      {"v5b", wc::kGodanBu},     {"v5m", wc::kGodanMu},
      {"v5r", wc::kGodanRu},      {"v5r-i", wc::kGodanAru},   {"v5aru", wc::kGodanNasaru}, {"vs", wc::kSuruNoun},
      {"vs-i", wc::kSuru},        {"vs-s", wc::kSuru},        {"vk", wc::kKuru},         {"adj-i", wc::kAdjectiveI},
      {"adj-ix", wc::kAdjectiveIi},
  };
  for (const auto& [name, kind] : kTags) {
    if (tag == name) return kind;
  }
  return wc::kOther;
}

struct LineKinds {
  std::uint32_t classes = 0;
  bool usuallyKana = false;
  bool common = false;
};

// The kinds of an EDICT line: the comma-separated tags in the brackets that
// open each gloss, "(n,vs) (1) study". Numbers are no kinds; (P) marks a
// common word, (uk) one usually written in kana.
LineKinds KindsOfLine(std::string_view glosses) {
  LineKinds kinds;
  for (std::size_t at = 0; (at = glosses.find('/', at)) != std::string_view::npos;) {
    ++at;
    while (at < glosses.size() && glosses[at] == '(') {
      const std::size_t close = glosses.find(')', at);
      if (close == std::string_view::npos) break;
      std::string_view tags = glosses.substr(at + 1, close - at - 1);
      while (!tags.empty()) {
        const std::size_t comma = tags.find(',');
        const std::string_view tag = tags.substr(0, comma);
        if (tag == "uk") {
          kinds.usuallyKana = true;
        } else if (tag == "P") {
          kinds.common = true;
        } else if (!tag.empty() && !(tag[0] >= '0' && tag[0] <= '9')) {
          kinds.classes |= ClassOfTag(tag);
        }
        tags = comma == std::string_view::npos ? std::string_view{} : tags.substr(comma + 1);
      }
      at = close + 1;
      while (at < glosses.size() && glosses[at] == ' ') ++at;
    }
  }
  if (kinds.classes == 0) kinds.classes = wc::kOther;
  if (kinds.common) kinds.classes |= wc::kCommon;
  return kinds;
}

std::u16string Utf16(iconv_t converter, std::string_view eucJp) {
  std::u16string out(eucJp.size() + 1, u'\0');
  char* in = const_cast<char*>(eucJp.data());
  std::size_t inLeft = eucJp.size();
  char* outBytes = reinterpret_cast<char*>(out.data());
  std::size_t outLeft = out.size() * 2;
  if (iconv(converter, &in, &inLeft, &outBytes, &outLeft) == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - outLeft / 2);
  return out;
}

// EDICT's headwords with their kinds (a word usually written in kana under
// its reading too).
testing_words::WordEntries ReadEdict(const char* path) {
  testing_words::WordEntries entries;
  const auto add = [&entries](std::u16string headword, std::uint32_t classes) {
    if (!headword.empty()) entries.emplace_back(std::move(headword), classes);
  };
  std::ifstream file(path, std::ios::binary);
  const iconv_t converter = iconv_open("UTF-16LE", "EUC-JP");
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t glosses = line.find(" /");
    if (glosses == std::string::npos) continue;
    const std::string_view head = std::string_view(line).substr(0, glosses);
    const LineKinds kinds = KindsOfLine(std::string_view(line).substr(glosses + 1));
    const std::size_t open = head.find(" [");
    add(Utf16(converter, head.substr(0, open)), kinds.classes);
    if (open != std::string_view::npos && kinds.usuallyKana) {
      add(Utf16(converter, head.substr(open + 2, head.size() - open - 3)), kinds.classes);
    }
  }
  iconv_close(converter);
  return entries;
}

const testing_words::WordTable* Edict() {
  static const testing_words::WordTable* table = [] {
    const char* path = std::getenv("MIHARUKA_EDICT");
    if (path == nullptr) path = "/usr/share/edict/edict";
    if (std::FILE* probe = std::fopen(path, "rb")) {
      std::fclose(probe);
      return new testing_words::WordTable(ReadEdict(path));
    }
    return static_cast<testing_words::WordTable*>(nullptr);
  }();
  return table;
}

// Twenty characters each: a plain sentence, one of long inflections, one
// all in kana (the most stretches to take apart), and twenty kanji.
const std::u16string kTexts[] = {
    u"私は昨日友達と新しい映画を見に行きました",
    u"食べさせられなかったので勉強していました",
    u"きのうはともだちとえいがをみにいきました",
    u"憂鬱薔薇花火学生日本語勉強今日映画友達昨",
};

// Every stretch asked once, as written: what a finder without inflections
// would pay.
std::size_t PlainLookups(std::u16string_view text, const core::WordLookup& dictionary) {
  std::size_t found = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (std::size_t length = std::min(core::kMaxWordUnits, text.size() - at); length >= 1; --length) {
      if (dictionary.Classes(text.substr(at, length)) != 0) {
        ++found;
        at += length - 1;
        break;
      }
    }
  }
  return found;
}

template <typename Find>
void Run(benchmark::State& state, Find find) {
  const testing_words::WordTable* edict = Edict();
  if (edict == nullptr) {
    state.SkipWithError("no EDICT file (install Debian's edict or set MIHARUKA_EDICT)");
    return;
  }
  const std::u16string& text = kTexts[state.range(0)];
  const std::size_t before = edict->Lookups();
  for (auto _ : state) benchmark::DoNotOptimize(find(text, *edict));
  state.counters["lookups"] =
      benchmark::Counter(static_cast<double>(edict->Lookups() - before) / static_cast<double>(state.iterations()));
  state.counters["headwords"] = static_cast<double>(edict->Size());
}

void BM_FindWords(benchmark::State& state) {
  Run(state, [](std::u16string_view text, const core::WordLookup& dictionary) {
    return core::FindWords(text, dictionary);
  });
}
void BM_FindWordsExhaustive(benchmark::State& state) {
  Run(state, [](std::u16string_view text, const core::WordLookup& dictionary) {
    return naive::FindWords(text, dictionary, 8);
  });
}
void BM_PlainLookups(benchmark::State& state) { Run(state, PlainLookups); }

BENCHMARK(BM_FindWords)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindWordsExhaustive)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLookups)->DenseRange(0, std::size(kTexts) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
