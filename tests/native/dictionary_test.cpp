#include "core/dictionary.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/data_file_bytes.h"

namespace {

using core::Dictionary;
using core::DictionaryEntry;
using core::KanjiDataState;
namespace wc = core::word_class;

// tests/dictionary_sample.dat: tests/native/data/edict_sample.txt (an EDICT
// of our own, EUC-JP, with two damaged lines) compiled by the build with
// scripts/compile_edict.py.
const std::string& SampleBytes() {
  static const std::string bytes = [] {
    std::optional<std::string> read = testdata::ReadFile(MIHARUKA_DICTIONARY_SAMPLE);
    if (!read) ADD_FAILURE() << "the build did not leave " << MIHARUKA_DICTIONARY_SAMPLE;
    return read.value_or(std::string());
  }();
  return bytes;
}

std::vector<std::u16string> Readings(const std::vector<DictionaryEntry>& entries) {
  std::vector<std::u16string> readings;
  for (const auto& entry : entries) readings.push_back(entry.reading);
  return readings;
}

TEST(DictionaryCompiled, EveryHeadwordOfTheFixtureIsReadBackAndTheDamagedLinesAreLeftOut) {
  const Dictionary dictionary(SampleBytes());
  ASSERT_EQ(dictionary.State(), KanjiDataState::kOk);
  // 11 headwords of the file, the kana spellings of 薔薇 (uk) among them,
  // and nothing of the two damaged lines; in the order of their UTF-16
  // code units.
  std::vector<std::u16string> headwords;
  for (std::size_t i = 0; i < dictionary.Size(); ++i) headwords.push_back(dictionary.HeadwordAt(i));
  const std::vector<std::u16string> expected{u"しょうび", u"そうび", u"ばら", u"ばらばら", u"カフェ", u"勉強",
                                             u"憂鬱", u"来る", u"空", u"薔薇", u"行く", u"食べる"};
  EXPECT_EQ(headwords, expected);
}

TEST(DictionaryCompiled, EntriesHoldTheirReadingsGlossesAndCommonMark) {
  const Dictionary dictionary(SampleBytes());
  struct Case {
    std::u16string_view headword;
    std::vector<DictionaryEntry> entries;
  };
  const Case cases[] = {
      {u"憂鬱", {{u"ゆううつ", true, {u"depression", u"melancholy", u"dejection", u"gloom", u"despondency"}}}},
      // The common reading first, the others in the file's order.
      {u"薔薇", {{u"ばら", true, {u"rose"}}, {u"しょうび", false, {u"rose"}}, {u"そうび", false, {u"rose"}}}},
      // Written in kana (uk): found under the reading, with no reading of its own.
      {u"ばら", {{u"", true, {u"rose"}}}},
      {u"ばらばら", {{u"", false, {u"scattered", u"in pieces"}}}},
      // Tags and sense numbers are not part of a gloss; notes in parentheses are.
      {u"食べる", {{u"たべる", true, {u"to eat", u"to live on (e.g. a salary)", u"to live off", u"to subsist on"}}}},
      // Two lines of the same headword and reading are one entry (a gloss
      // they share once), before the entry that is not common.
      {u"来る",
       {{u"くる", true, {u"to come", u"to approach", u"to come back"}},
        {u"きたる", false, {u"next", u"forthcoming", u"coming", u"to come", u"to arrive"}}}},
      // A gloss beyond ASCII.
      {u"カフェ", {{u"", true, {u"café", u"coffee shop"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(reinterpret_cast<const char*>(c.headword.data()), c.headword.size() * 2));
    const std::vector<DictionaryEntry> entries = dictionary.Entries(c.headword);
    ASSERT_EQ(Readings(entries), Readings(c.entries));
    EXPECT_EQ(entries, c.entries);
  }
}

TEST(DictionaryCompiled, ClassesAreTheKindsOfEveryEntryOfTheHeadwordOnly) {
  const Dictionary dictionary(SampleBytes());
  struct Case {
    std::u16string_view headword;
    std::uint32_t classes;
  };
  const Case cases[] = {
      // Common words carry the mark the finder prefers them by.
      {u"食べる", wc::kIchidan | wc::kCommon},
      {u"行く", wc::kGodanIku | wc::kCommon},
      {u"来る", wc::kKuru | wc::kGodanRu | wc::kOther | wc::kCommon},
      {u"勉強", wc::kSuruNoun | wc::kOther | wc::kCommon},
      {u"憂鬱", wc::kOther | wc::kCommon},
      {u"ばらばら", wc::kOther},
      // Not there: a part of a headword, a longer text, nothing, a lone surrogate.
      {u"憂", 0},
      {u"憂鬱な", 0},
      {u"", 0},
      {u"\xD800", 0},
      {u"食べた", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "headword of " << c.headword.size() << " units, " << c.classes);
    EXPECT_EQ(dictionary.Classes(c.headword), c.classes);
    EXPECT_EQ(dictionary.Entries(c.headword).empty(), c.classes == 0);
  }
}

TEST(DictionaryCompiled, CarriesTheEdrdgAttributionWithTheEdition) {
  const std::u16string attribution = Dictionary(SampleBytes()).Attribution();
  for (std::u16string_view part : {u"EDICT", u"2021-02-03", u"Electronic Dictionary Research and Development Group",
                                   u"CC BY-SA 4.0", u"http://www.edrdg.org/edrdg/licence.html"}) {
    EXPECT_NE(attribution.find(part), std::u16string::npos);
  }
}

// A mapped file is a view over bytes another object keeps: the table reads
// them where they lie and lets them go with itself.
class CountedView : public core::BytesKeeper {
 public:
  CountedView(std::string_view bytes, int& alive) : bytes_(bytes), alive_(alive) { ++alive_; }
  ~CountedView() override { --alive_; }
  std::string_view Bytes() const override { return bytes_; }

 private:
  std::string_view bytes_;
  int& alive_;
};

TEST(DictionaryCompiled, AViewIsReadInPlaceMovedWithTheTableAndLetGoWithIt) {
  int alive = 0;
  {
    Dictionary viewed(core::FileBytes(std::make_unique<CountedView>(SampleBytes(), alive)));
    ASSERT_EQ(viewed.State(), KanjiDataState::kOk);
    Dictionary moved = std::move(viewed);
    EXPECT_EQ(viewed.State(), KanjiDataState::kMissing);
    EXPECT_EQ(viewed.Classes(u"食べる"), 0u);
    EXPECT_EQ(moved.Classes(u"食べる"), wc::kIchidan | wc::kCommon);
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  // A damaged view is let go at once: it answers nothing.
  const std::string cut = SampleBytes().substr(0, SampleBytes().size() - 1);
  Dictionary damaged(core::FileBytes(std::make_unique<CountedView>(cut, alive)));
  EXPECT_EQ(damaged.State(), KanjiDataState::kDamaged);
  EXPECT_EQ(alive, 0);
}

TEST(DictionaryDamaged, EveryCutOfTheFileIsDamaged) {
  const std::string& whole = SampleBytes();
  ASSERT_FALSE(whole.empty());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Dictionary dictionary(whole.substr(0, size));
    ASSERT_EQ(dictionary.State(), KanjiDataState::kDamaged) << "cut to " << size << " bytes";
    EXPECT_EQ(dictionary.Classes(u"憂鬱"), 0u);
    EXPECT_TRUE(dictionary.Entries(u"憂鬱").empty());
    EXPECT_TRUE(dictionary.Attribution().empty());
  }
}

// Any single byte changed leaves a file the reader either refuses or reads
// within its bytes (the sanitizers watch every read); the file is small
// enough to try every byte with two values.
TEST(DictionaryDamaged, AnyByteChangedIsRefusedOrReadWithinTheBytes) {
  const std::string& whole = SampleBytes();
  std::size_t refused = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const unsigned char value : {0x00, 0xFF}) {
      if (static_cast<unsigned char>(whole[at]) == value) continue;
      std::string changed = whole;
      changed[at] = static_cast<char>(value);
      const Dictionary dictionary(changed);
      if (dictionary.State() != KanjiDataState::kOk) {
        ++refused;
        continue;
      }
      for (std::size_t i = 0; i < dictionary.Size(); ++i) {
        const std::u16string headword = dictionary.HeadwordAt(i);
        ASSERT_FALSE(dictionary.Entries(headword).empty()) << "byte " << at;
        dictionary.Classes(headword);
      }
    }
  }
  // The index, the counts, the offsets and the ends are all checked: most
  // changes are caught.
  EXPECT_GT(refused, whole.size() / 2);
}

TEST(DictionaryDamaged, BrokenPartsAreRefused) {
  const std::string& whole = SampleBytes();
  namespace dictdat = core::dictdat;
  const std::size_t records = dictdat::kFormat.HeaderSize() + testdata::U32At(whole, 16) +
                              testdata::U32At(whole, 12) * dictdat::kIndexEntrySize;
  struct Case {
    const char* label;
    void (*change)(std::string&, std::size_t records);
  };
  const Case cases[] = {
      {"another magic", [](std::string& b, std::size_t) { b[0] = 'X'; }},
      {"another version", [](std::string& b, std::size_t) { testdata::PutU32(b, 8, dictdat::kVersion + 1); }},
      {"too many kind sets", [](std::string& b, std::size_t r) { testdata::PutU32(b, r, 257); }},
      {"the first record elsewhere",
       [](std::string& b, std::size_t) {
         const std::size_t index = dictdat::kFormat.HeaderSize() + testdata::U32At(b, 16);
         testdata::PutU32(b, index, testdata::U32At(b, index) + 1);
       }},
      {"two headwords swapped in order",
       [](std::string& b, std::size_t r) {
         // しょうび's first unit raised above そうび's: the second headword
         // now sorts before the first.
         const std::size_t index = dictdat::kFormat.HeaderSize() + testdata::U32At(b, 16);
         const std::size_t first = r + testdata::U32At(b, index);
         b[first + 2] = static_cast<char>(0x5E);
       }},
  };
  ASSERT_EQ(Dictionary(whole).State(), KanjiDataState::kOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string changed = whole;
    c.change(changed, records);
    EXPECT_EQ(Dictionary(changed).State(), KanjiDataState::kDamaged);
  }
}

TEST(DictionaryFull, TheRealDictionaryGivesTheWordsReadingsAndMeanings) {
  const std::string path = MIHARUKA_DICTIONARY_FULL;
  if (path.empty()) GTEST_SKIP() << "EDICT (Debian package edict) is not installed: no dictionary.dat was built";
  const std::optional<std::string> bytes = testdata::ReadFile(path.c_str());
  ASSERT_TRUE(bytes) << "the build did not leave " << path;
  EXPECT_LE(bytes->size(), 12u << 20) << "over the budget of 12 MiB";
  const Dictionary dictionary(*bytes);
  ASSERT_EQ(dictionary.State(), KanjiDataState::kOk);
  EXPECT_GT(dictionary.Size(), 250'000u);

  const std::vector<DictionaryEntry> gloom = dictionary.Entries(u"憂鬱");
  ASSERT_FALSE(gloom.empty());
  EXPECT_EQ(gloom[0].reading, u"ゆううつ");
  EXPECT_TRUE(gloom[0].common);
  ASSERT_FALSE(gloom[0].glosses.empty());
  EXPECT_EQ(gloom[0].glosses[0], u"depression");
  EXPECT_EQ(Readings(dictionary.Entries(u"薔薇")), (std::vector<std::u16string>{u"ばら", u"しょうび", u"そうび"}));
  EXPECT_EQ(dictionary.Entries(u"食べる").at(0).glosses.at(0), u"to eat");
  // The kinds the finder inflects by.
  EXPECT_EQ(dictionary.Classes(u"食べる") & wc::kIchidan, wc::kIchidan);
  EXPECT_EQ(dictionary.Classes(u"勉強") & wc::kSuruNoun, wc::kSuruNoun);
  EXPECT_EQ(dictionary.Classes(u"行く") & wc::kGodanIku, wc::kGodanIku);
  EXPECT_EQ(dictionary.Classes(u"来る") & wc::kKuru, wc::kKuru);
  EXPECT_EQ(dictionary.Classes(u"美しい") & wc::kAdjectiveI, wc::kAdjectiveI);
  // する is written in kana: found under its reading.
  EXPECT_EQ(dictionary.Classes(u"する") & wc::kSuru, wc::kSuru);
}

}  // namespace
