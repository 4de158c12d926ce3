/*
 * Checks how a found word becomes one line of text: a head with the written form, the dictionary
 * form and the readings, then as many glosses as a pixel width allows. The first two tests give
 * MakeWordLine entries written by hand and compare the head and the glosses it keeps. The third
 * passes ready lines to FitWordLine with a measure of ten pixels a unit, so the widths can be
 * worked out by hand. The last goes the whole way, from a dictionary read from a sample file
 * through FindWordLines to the finished text.
 */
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
    // The two numbers are the start and length of the form in text, in UTF-16 units: {2, 6} in
    // 昨日食べなかった picks 食べなかった. Then come the headword, the dictionary form to show (勉強 and 勉強する
    // differ), and whether the text inflects it.
    FoundWord word;
    std::vector<DictionaryEntry> entries;
    std::u16string_view head;
  };
  const std::vector<DictionaryEntry> rose{{u"ばら", true, {u"rose"}}, {u"しょうび", false, {u"rose"}},
                                          {u"そうび", false, {u"rose"}}};
  const Case cases[] = {
      {"as written", u"憂鬱", {0, 2, u"憂鬱", u"憂鬱", false}, {{u"ゆううつ", true, {u"depression"}}}, u"憂鬱【ゆううつ】"},
      {"several readings, the common first, at most two", u"薔薇の花", {0, 2, u"薔薇", u"薔薇", false}, rose,
       u"薔薇【ばら・しょうび・…】"},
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
    // Holds because the first entry here is also the one whose reading leads the head; the next
    // test has entries where the two differ.
    EXPECT_EQ(line.glosses, c.entries.front().glosses);
  }
}

// Common readings are all given; only when there are fewer than two are others added, up to two in
// all, and in each group the unmarked go before the marked. Of the fifteen for 私, あたし and わたし are
// common; わたし is unmarked and moves ahead, the other thirteen become one …, and the first gloss is
// its "I", not "I (a woman)".
TEST(WordLine, TheCommonReadingsComeFirstThenTheUnmarkedAtMostTwoUnlessMoreAreCommon) {
  // Entries as the dictionary gives them: common first, otherwise EDICT's order.
  const auto entry = [](std::u16string_view reading, bool common, bool marked, std::u16string_view gloss = u"I") {
    // The mark is the last member of DictionaryEntry, but the lambda takes it before the gloss so
    // that the gloss can have a default.
    return DictionaryEntry{std::u16string(reading), common, {std::u16string(gloss)}, marked};
  };
  struct Case {
    const char* label;
    std::vector<DictionaryEntry> entries;
    std::u16string_view head;
    std::u16string_view firstGloss;
  };
  const Case cases[] = {
      {"私: of fifteen, the two common, the unmarked one first",
       {entry(u"あたし", true, true, u"I (a woman)"), entry(u"わたし", true, false), entry(u"あたい", false, true),
        entry(u"あたくし", false, true), entry(u"あっし", false, false), entry(u"あて", false, true),
        entry(u"し", false, false, u"private affairs"), entry(u"わい", false, true), entry(u"わし", false, true),
        entry(u"わたい", false, true), entry(u"わたくし", false, false), entry(u"わっし", false, false),
        entry(u"わっち", false, false), entry(u"わて", false, true), entry(u"わらわ", false, true)},
       u"私【わたし・あたし・…】", u"I"},
      {"every common reading, however many", {entry(u"あした", true, false), entry(u"あす", true, false),
                                             entry(u"みょうにち", true, false), entry(u"みょうじつ", false, false)},
       u"私【あした・あす・みょうにち・…】", u"I"},
      {"one common, then one other", {entry(u"にほん", true, false), entry(u"にっぽん", false, false)},
       u"私【にほん・にっぽん】", u"I"},
      {"one common, the unmarked other before the marked", {entry(u"じょうず", true, false),
                                                         entry(u"じょうしゅ", false, true), entry(u"うわて", false, false)},
       u"私【じょうず・うわて・…】", u"I"},
      {"none common: two, the unmarked first", {entry(u"わい", false, true, u"me"), entry(u"あっし", false, false)},
       u"私【あっし・わい】", u"I"},
      {"none common, three: two and …", {entry(u"あ", false, false), entry(u"い", false, false),
                                        entry(u"う", false, false)},
       u"私【あ・い・…】", u"I"},
      {"a reading given twice counts once", {entry(u"いく", true, false), entry(u"いく", false, false),
                                             entry(u"ゆく", false, false)},
       u"私【いく・ゆく】", u"I"},
      {"only marked readings, in their order", {entry(u"わて", false, true, u"me"), entry(u"わし", false, true)},
       u"私【わて・わし】", u"me"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const WordLine line = core::MakeWordLine({0, 1, u"私", u"私", false}, u"私", c.entries);
    EXPECT_EQ(Utf8(line.head), Utf8(c.head));
    // front() below needs at least one gloss, so an empty list has to end the test here.
    ASSERT_FALSE(line.glosses.empty());
    EXPECT_EQ(Utf8(line.glosses.front()), Utf8(c.firstGloss)) << "the meanings of the reading given first";
  }
  // A する verb's readings all carry the する, the … none.
  const WordLine study = core::MakeWordLine({0, 7, u"勉強", u"勉強する", true}, u"勉強しています",
                                            {entry(u"べんきょう", true, false), entry(u"べんけい", false, false),
                                             entry(u"べんこう", false, false)});
  EXPECT_EQ(Utf8(study.head), Utf8(u"勉強しています → 勉強する【べんきょうする・べんけいする・…】"));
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
    // How many glosses the text holds, which FitWordLine reports through its last argument.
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
  // "語 a" takes 30 pixels and "; b" would bring it to exactly 60, so b is kept out by the long
  // gloss before it, not by the width. The count argument may be left out.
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
  // な and を give no line, and 食べなかった is led back to 食べる.
  EXPECT_EQ(heads, (std::vector<std::string>{"憂鬱【ゆううつ】", "薔薇【ばら・しょうび・…】",
                                             "食べなかった → 食べる【たべる】"}));
  EXPECT_FALSE(found.more);
  // The readings as compiled with their marks, and the meanings of the first.
  const core::WordLines me = core::FindWordLines(u"私", dictionary);
  ASSERT_EQ(me.lines.size(), 1u);
  // The line is 29 units, 290 pixels, so at 1000 both glosses must appear.
  EXPECT_EQ(Utf8(core::FitWordLine(me.lines[0], 1000, TenEach)), "私【わたし・あたし・…】 I (ordinary); me");
  // At most as many lines as asked for, and the rest said to be there.
  const core::WordLines cut = core::FindWordLines(u"憂鬱 薔薇 憂鬱 薔薇", dictionary, 3);
  // Repeated words get lines of their own: the text has only two different words, so three lines
  // could not be reached if repeats were merged. The fourth word is what sets more.
  EXPECT_EQ(cut.lines.size(), 3u);
  EXPECT_TRUE(cut.more);
}

}  // namespace
