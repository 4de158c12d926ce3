#include "core/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_line.h"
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
  // The headwords of the file, the kana spellings of 薔薇 (uk) among them,
  // and nothing of the two damaged lines; in the order of their UTF-16
  // code units.
  std::vector<std::u16string> headwords;
  for (std::size_t i = 0; i < dictionary.Size(); ++i) headwords.push_back(dictionary.HeadwordAt(i));
  const std::vector<std::u16string> expected{u"しょうび", u"そうび", u"ばら", u"ばらばら", u"カフェ", u"勉強",
                                             u"憂鬱", u"来る", u"私", u"空", u"薔薇", u"行く", u"食べる"};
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
      // A usage mark on the first sense marks the reading (fem, a dialect,
      // old kana, male); one on a later sense only does not.
      {u"私",
       {{u"あたし", true, {u"I", u"me"}, true},
        {u"わたし", true, {u"I (ordinary)", u"me"}},
        {u"あっし", false, {u"I", u"me"}},
        {u"わい", false, {u"I", u"me", u"you"}, true},
        {u"わたくし", false, {u"I", u"me", u"personal", u"private"}},
        {u"わっち", false, {u"I", u"me"}, true},
        {u"わし", false, {u"I", u"me"}, true}}},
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

// A mapped file is checked once, when it is opened; the program holds it so
// that no other program writes it meanwhile, but bytes changed under the
// table all the same are never followed outside them. The bytes lie on the
// heap at their exact size, so the sanitizers see any read past them.
class ChangeableView : public core::BytesKeeper {
 public:
  explicit ChangeableView(std::string_view bytes) : size_(bytes.size()), bytes_(new char[bytes.size()]) {
    std::copy(bytes.begin(), bytes.end(), bytes_.get());
  }
  std::string_view Bytes() const override { return {bytes_.get(), size_}; }
  char* Data() { return bytes_.get(); }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

TEST(DictionaryChanged, BytesChangedAfterTheCheckAnswerNothingAndAreReadWithinTheFile) {
  namespace dictdat = core::dictdat;
  const std::string& whole = SampleBytes();
  ASSERT_EQ(Dictionary(whole).State(), KanjiDataState::kOk);
  const std::size_t count = testdata::U32At(whole, 12);
  const std::size_t index = dictdat::kFormat.HeaderSize() + testdata::U32At(whole, 16);
  const std::size_t records = index + count * dictdat::kIndexEntrySize;
  const auto recordOf = [&](std::size_t i) { return records + testdata::U32At(whole, index + 4 * i); };
  const std::size_t last = count - 1;
  // The last record ends the records: what follows it is the pool, then
  // the file's end. Where the last record's first entry starts:
  const std::size_t lastEntry = recordOf(last) + 2 + 2 * static_cast<unsigned char>(whole[recordOf(last) + 1]) + 1;
  std::string fileEnd(4, '\0');
  testdata::PutU32(fileEnd, 0, static_cast<std::uint32_t>(whole.size() - records));
  struct Case {
    const char* label;
    std::size_t changed;    // the headword whose record the change breaks
    std::size_t untouched;  // one the change leaves alone
    std::size_t at;
    std::string bytes;  // written at `at`
  };
  const Case cases[] = {
      {"an index entry pointing at the file's end", last, 0, index + 4 * last, fileEnd},
      {"an index entry pointing far beyond the file", last, 0, index + 4 * last, "\xF0\xF0\xF0\xF0"},
      {"a headword made 255 units long", last, 0, recordOf(last) + 1, "\xFF"},
      {"255 entries", last, 0, lastEntry - 1, "\xFF"},
      {"a reading made 255 units long", last, 0, lastEntry + 1, "\xFF"},
      {"a kind set beyond the kinds", 0, last, recordOf(0), "\xFF"},
  };
  const Dictionary original(whole);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto view = std::make_unique<ChangeableView>(whole);
    ChangeableView& bytes = *view;
    const Dictionary dictionary{core::FileBytes(std::move(view))};
    ASSERT_EQ(dictionary.State(), KanjiDataState::kOk);
    const std::u16string changed = dictionary.HeadwordAt(c.changed);
    const std::u16string untouched = dictionary.HeadwordAt(c.untouched);
    ASSERT_FALSE(dictionary.Entries(changed).empty());
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.Data() + c.at);

    EXPECT_TRUE(dictionary.Entries(changed).empty());
    EXPECT_EQ(dictionary.Classes(changed), 0u);
    EXPECT_EQ(dictionary.Entries(untouched), original.Entries(untouched));
    EXPECT_EQ(dictionary.Classes(untouched), original.Classes(untouched));
    // Every other way in reads within the bytes too.
    std::u16string text;
    for (std::size_t i = 0; i < dictionary.Size(); ++i) {
      text += dictionary.HeadwordAt(i);
      dictionary.Entries(dictionary.HeadwordAt(i));
    }
    core::FindWordLines(text, dictionary);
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
  // EDICT's 私: あたし common but feminine, わたし common and unmarked, わい
  // an old word of Kansai.
  const std::vector<DictionaryEntry> me = dictionary.Entries(u"私");
  ASSERT_GE(me.size(), 15u);
  const auto reading = [&](std::u16string_view r) {
    const auto found = std::find_if(me.begin(), me.end(), [&](const DictionaryEntry& e) { return e.reading == r; });
    EXPECT_NE(found, me.end()) << "a reading of 私 missing";
    return found != me.end() ? *found : DictionaryEntry{};
  };
  EXPECT_TRUE(reading(u"わたし").common && !reading(u"わたし").marked);
  EXPECT_TRUE(reading(u"あたし").common && reading(u"あたし").marked);
  EXPECT_TRUE(!reading(u"わい").common && reading(u"わい").marked);
  EXPECT_TRUE(!reading(u"わたくし").common && !reading(u"わたくし").marked);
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
