/*
 * Compares the readings worked out for kanji and words with lists written by hand, as UTF-8 text.
 * The first two tests make up their own input and need no data files. The last two look up real
 * characters and words in the full tables, which FullData loads once for both, and skip themselves
 * when it has none.
 */
#include "core/prompt_readings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "native/data_file_bytes.h"
#include "native/utf8_text.h"

namespace {

using core::KanjiFacts;
using testing_text::Utf8;

// Keeps the order, so comparing two results checks the order of the readings as well.
std::vector<std::string> Utf8All(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& text : texts) out.push_back(Utf8(text));
  return out;
}

TEST(PromptReadings, AKunReadingLosesItsOkuriganaDotAndItsAffixHyphens) {
  const struct {
    std::u16string kun;
    std::u16string kana;
  } rows[] = {{u"ふさ.ぐ", u"ふさぐ"}, {u"き", u"き"}, {u"-ぶ", u"ぶ"}, {u"お-", u"お"}, {u"うっ.する", u"うっする"}, {u"", u""}};
  for (const auto& row : rows) EXPECT_EQ(Utf8(core::KunAsKana(row.kun)), Utf8(row.kana)) << Utf8(row.kun);
}

TEST(PromptReadings, WithoutTheDictionaryTheFirstOnAndKunReadingsAreShownEachOnce) {
  KanjiFacts facts;
  facts.codePoint = U'生';
  facts.onReadings = {u"セイ", u"ショウ", u"セイ"};
  facts.kunReadings = {u"い.きる", u"い.かす", u"う.まれる"};
  EXPECT_EQ(Utf8All(core::CharacterReadings(facts, nullptr)),
            (std::vector<std::string>{"セイ", "ショウ", "いきる", "いかす"}));
  facts.onReadings = {u"セイ", u"セイ"};
  // The two are written differently but both become いきる, so repeats have to be looked for in the
  // kana, after the dot is gone.
  facts.kunReadings = {u"い.きる", u"いきる"};
  EXPECT_EQ(Utf8All(core::CharacterReadings(facts, nullptr)), (std::vector<std::string>{"セイ", "いきる"}));
  // A damaged or missing dictionary is no dictionary.
  const core::Dictionary none;
  EXPECT_EQ(Utf8All(core::CharacterReadings(facts, &none)), (std::vector<std::string>{"セイ", "いきる"}));
  EXPECT_TRUE(core::CharacterReadings(KanjiFacts{}, nullptr).empty());
}

// The whole of KANJIDIC2 and EDICT, when the machine has them.
struct Full {
  core::KanjiTable facts;
  core::Dictionary words;
};

// Null when a path is empty or a file can't be read; callers must skip then. The static local
// loads on the first call and keeps the outcome, failure included, so the pointer stays good for
// later tests.
const Full* FullData() {
  static const std::optional<Full> data = []() -> std::optional<Full> {
    const std::string kanjiPath = MIHARUKA_KANJI_FULL, dictionaryPath = MIHARUKA_DICTIONARY_FULL;
    if (kanjiPath.empty() || dictionaryPath.empty()) return std::nullopt;
    std::optional<std::string> kanji = testdata::ReadFile(kanjiPath.c_str());
    std::optional<std::string> dictionary = testdata::ReadFile(dictionaryPath.c_str());
    if (!kanji || !dictionary) return std::nullopt;
    return Full{core::KanjiTable(std::move(*kanji)), core::Dictionary(std::move(*dictionary))};
  }();
  return data ? &*data : nullptr;
}

TEST(PromptReadings, TheCommonKunReadingsAreThoseEdictMarksCommon) {
  const Full* full = FullData();
  // The skip also leaves the test, so full is not null below.
  if (!full) GTEST_SKIP() << "KANJIDIC2 or EDICT (Debian packages kanjidic-xml, edict) is not installed";
  const struct {
    char32_t character;
    std::vector<std::string> readings;
  } rows[] = {
      {U'木', {"ボク", "モク", "き"}},
      // Every kun reading of 生 whose word EDICT marks common, うまれ (生まれ,
      // birth) and なる (生る, to bear fruit) too; its rarer on readings
      // (ジョウ and more) are left out.
      {U'生', {"セイ", "ショウ", "いきる", "いかす", "いける", "うまれる", "うまれ", "うむ", "はえる", "はやす", "なま", "なる"}},
      // 鬱's kun readings (うっする, ふさぐ, しげる) are no common words.
      {U'鬱', {"ウツ"}},
      // 塞がる is in EDICT, but not marked common.
      {U'塞', {"ソク", "サイ", "ふさぐ"}},
  };
  for (const auto& row : rows) {
    const std::optional<KanjiFacts> facts = full->facts.Find(row.character);
    // Stops the test here, since the next line reads through facts.
    ASSERT_TRUE(facts);
    // The cast keeps a single UTF-16 unit, enough for the rows above; a character past U+FFFF
    // would get a wrong label.
    EXPECT_EQ(Utf8All(core::CharacterReadings(*facts, &full->words)), row.readings)
        << Utf8(std::u16string(1, static_cast<char16_t>(row.character)));
  }
}

TEST(PromptReadings, AWordReadsAsItsCommonEntryAndKanaAsItself) {
  const Full* full = FullData();
  if (!full) GTEST_SKIP() << "KANJIDIC2 or EDICT (Debian packages kanjidic-xml, edict) is not installed";
  EXPECT_EQ(Utf8(core::WordReading(u"憂鬱", full->words)), "ゆううつ");
  EXPECT_EQ(Utf8(core::WordReading(u"日本", full->words)), "にほん");
  EXPECT_EQ(Utf8(core::WordReading(u"する", full->words)), "する");
  // A word with no entry gives an empty string, not a reading pieced together from its characters.
  EXPECT_EQ(Utf8(core::WordReading(u"憂鬱鬱鬱", full->words)), "");
  // The same word that read にほん above has no reading in an empty dictionary.
  EXPECT_EQ(Utf8(core::WordReading(u"日本", core::Dictionary())), "");
}

}  // namespace
