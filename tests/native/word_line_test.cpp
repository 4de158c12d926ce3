#include "core/word_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/data_file_bytes.h"
#include "native/utf8_text.h"

namespace {

using core::DictionaryEntry;
using core::FoundWord;
using core::WordLine;

using testing_text::Utf8;

TEST(WordLine, TheHeadSaysTheFormTheDictionaryFormAndTheReadings) {
  struct Case {
    const char* label;
    std::u16string_view text;
    FoundWord word;
    std::vector<DictionaryEntry> entries;
    std::u16string_view head;
  };
  const std::vector<DictionaryEntry> rose{{u"ばら", true, {u"rose"}}, {u"しょうび", false, {u"rose"}},
                                          {u"そうび", false, {u"rose"}}};
  const Case cases[] = {
      {"as written", u"憂鬱", {0, 2, u"憂鬱", u"憂鬱", false}, {{u"ゆううつ", true, {u"depression"}}}, u"憂鬱【ゆううつ】"},
      {"several readings, the common first", u"薔薇の花", {0, 2, u"薔薇", u"薔薇", false}, rose,
       u"薔薇【ばら・しょうび・そうび】"},
      {"a reading two entries share is given once", u"行く", {0, 2, u"行く", u"行く", false},
       {{u"いく", true, {u"to go"}}, {u"ゆく", true, {u"to go"}}, {u"いく", false, {u"to die"}}},
       u"行く【いく・ゆく】"},
      {"a kana headword has no 【】", u"ばらばら", {0, 4, u"ばらばら", u"ばらばら", false},
       {{u"", false, {u"scattered"}}}, u"ばらばら"},
      {"inflected: the form, then the dictionary form", u"昨日食べなかった", {2, 6, u"食べる", u"食べる", true},
       {{u"たべる", true, {u"to eat"}}}, u"食べなかった → 食べる【たべる】"},
      {"a する verb's reading carries する", u"勉強しています", {0, 7, u"勉強", u"勉強する", true},
       {{u"べんきょう", true, {u"study"}}}, u"勉強しています → 勉強する【べんきょうする】"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const WordLine line = core::MakeWordLine(c.word, c.text, c.entries);
    EXPECT_EQ(Utf8(line.head), Utf8(c.head));
    EXPECT_EQ(line.glosses, c.entries.front().glosses);
  }
}

// Every unit 10 pixels wide: a line of n units is 10n.
int TenEach(std::u16string_view text) { return static_cast<int>(text.size()) * 10; }

TEST(WordLine, WholeGlossesAreAddedWhileTheLineFitsTheWidth) {
  const WordLine line{u"憂鬱【ゆううつ】", {u"depression", u"melancholy", u"dejection"}};
  // The head is 8 units; " depression" 11, "; melancholy" 12, "; dejection" 11:
  // 190, 310 and 420 pixels.
  struct Case {
    int width;
    std::u16string_view text;
    std::size_t shown;
  };
  const Case cases[] = {
      {0, u"憂鬱【ゆううつ】 depression", 1},  // the first gloss always
      {189, u"憂鬱【ゆううつ】 depression", 1},
      {309, u"憂鬱【ゆううつ】 depression", 1},
      {310, u"憂鬱【ゆううつ】 depression; melancholy", 2},
      {419, u"憂鬱【ゆううつ】 depression; melancholy", 2},
      {420, u"憂鬱【ゆううつ】 depression; melancholy; dejection", 3},
      {10000, u"憂鬱【ゆううつ】 depression; melancholy; dejection", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    std::size_t shown = 0;
    EXPECT_EQ(Utf8(core::FitWordLine(line, c.width, TenEach, &shown)), Utf8(c.text));
    EXPECT_EQ(shown, c.shown);
  }
  // A long gloss that does not fit does not let a later short one in: the
  // glosses keep their order.
  const WordLine ordered{u"語", {u"a", u"a very long gloss indeed", u"b"}};
  EXPECT_EQ(Utf8(core::FitWordLine(ordered, 60, TenEach)), "語 a");
}

TEST(WordLine, TheWordsOfATextAreLookedUpInTheirOrder) {
  const std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_DICTIONARY_SAMPLE);
  ASSERT_TRUE(bytes);
  const core::Dictionary dictionary(*bytes);
  ASSERT_TRUE(dictionary.Ok());
  const core::WordLines found = core::FindWordLines(u"憂鬱な薔薇を食べなかった", dictionary);
  std::vector<std::string> heads;
  for (const WordLine& line : found.lines) heads.push_back(Utf8(line.head));
  EXPECT_EQ(heads, (std::vector<std::string>{"憂鬱【ゆううつ】", "薔薇【ばら・しょうび・そうび】",
                                             "食べなかった → 食べる【たべる】"}));
  EXPECT_FALSE(found.more);
  // At most as many lines as asked for, and the rest said to be there.
  const core::WordLines cut = core::FindWordLines(u"憂鬱 薔薇 憂鬱 薔薇", dictionary, 3);
  EXPECT_EQ(cut.lines.size(), 3u);
  EXPECT_TRUE(cut.more);
}

}  // namespace
