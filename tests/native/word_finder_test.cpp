// The words of a text, in its order: the longest stretch at each place,
// inflected forms included, single kanji where nothing longer is a word,
// kana and punctuation on their own passed over, at most maxWords.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/inflections.h"
#include "core/word_finder.h"
#include "native/word_table.h"
#include "oracles/naive_word_finder.h"
#include "native/utf8_text.h"

namespace {

using core::FindWords;
using core::FoundWords;
using testing_words::SmallDictionary;
using testing_words::WordTable;
namespace wc = core::word_class;

using testing_text::Utf8;

// The words as one line a failure can be read from: the text's form, and
// → the dictionary form when it was inflected, headword in [] when it
// differs from that; `…` when more were left out.
std::string Lines(std::u16string_view text, const FoundWords& found) {
  std::string out;
  for (const core::FoundWord& word : found.words) {
    if (!out.empty()) out += " | ";
    out += std::to_string(word.start) + ":" + Utf8(text.substr(word.start, word.length));
    if (word.inflected) out += " → " + Utf8(word.dictionaryForm);
    if (word.headword != word.dictionaryForm) out += " [" + Utf8(word.headword) + "]";
  }
  if (found.more) out += " | …";
  return out;
}

TEST(WordFinder, FindsTheWordsOfTexts) {
  struct Case {
    const char* label;
    std::u16string text;
    const char* lines;
  };
  const Case cases[] = {
      {"a word", u"憂鬱", "0:憂鬱"},
      {"the particle between two words is passed over", u"薔薇の花", "0:薔薇 | 3:花"},
      {"an inflected verb", u"食べなかった", "0:食べなかった → 食べる"},
      {"a する noun, with ～ています", u"勉強しています", "0:勉強しています → 勉強する [勉強]"},
      {"a する noun as written", u"勉強する", "0:勉強する [勉強]"},
      {"an i-adjective", u"美しくない", "0:美しくない → 美しい"},
      {"行く's past", u"行った", "0:行った → 行く"},
      {"来る's negative past", u"来なかった", "0:来なかった → 来る"},
      {"potential or passive", u"見られる", "0:見られる → 見る"},
      {"a sentence", u"私は日本語を勉強しています。", "0:私 | 2:日本語 | 6:勉強しています → 勉強する [勉強]"},
      {"sentence of kana and kanji", u"今日は美しかったから", "0:今日 | 3:美しかった → 美しい | 8:から"},
      {"no words", u"xyz", ""},
      {"kana and punctuation alone", u"はを、。のが", ""},
      {"empty", u"", ""},
      {"the longest stretch wins over shorter ones", u"花火", "0:花火"},
      {"single kanji where nothing longer is a word", u"火花", "0:火 | 1:花"},
      {"a kanji the dictionary lacks gives nothing", u"憂花", "1:花"},
      {"punctuation ends a stretch", u"日本、語", "0:日本 | 3:語"},
      {"a space ends a stretch", u"日本 語", "0:日本 | 3:語"},
      {"NUL ends a stretch", std::u16string(u"日本\0語", 4), "0:日本 | 3:語"},
      {"a lone high surrogate ends a stretch", u"憂\xD800鬱", "2:鬱"},
      {"a lone low surrogate", u"\xDC00憂鬱\xDC00", "1:憂鬱"},
      {"a surrogate at the very end", u"花\xD842", "0:花"},
      {"a kanji outside the BMP on its own", u"\U00020B9F", "0:\U00020B9F"},
      {"a verb written with a kanji outside the BMP", u"\U00020B9Fった", "0:\U00020B9Fった → \U00020B9Fる"},
      {"the kana of a longer word is not a particle", u"あった", "0:あった → ある"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Lines(c.text, FindWords(c.text, SmallDictionary())), c.lines) << Utf8(c.text);
  }
}

TEST(WordFinder, AtMostMaxWordsThenMore) {
  struct Case {
    std::u16string text;
    std::size_t maxWords;
    std::size_t words;
    bool more;
  };
  const Case cases[] = {
      {u"花花花花花花花花", 8, 8, false},
      {u"花花花花花花花花花", 8, 8, true},
      {u"花の花の花の花の花の花の花の花の花の", 8, 8, true},
      {u"花花花花花花花花のの、。", 8, 8, false},  // what follows holds no word
      {u"花花花", 2, 2, true},
      {u"花", 0, 0, true},
      {u"のの", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text) + " max " + std::to_string(c.maxWords));
    const FoundWords found = FindWords(c.text, SmallDictionary(), c.maxWords);
    EXPECT_EQ(found.words.size(), c.words);
    EXPECT_EQ(found.more, c.more);
  }
}

TEST(WordFinder, AmongEqualStretchesTheWrittenWordWins) {
  // いる is a verb of its own and いる's ～る... ない is an adjective and ある's
  // negative; the dictionary's own word is shown, not a form of another.
  const WordTable dictionary{{u"ない", wc::kAdjectiveI}, {u"ある", wc::kGodanAru}, {u"来た", wc::kOther},
                             {u"来る", wc::kKuru}};
  EXPECT_EQ(Lines(u"ない", FindWords(u"ない", dictionary)), "0:ない");
  EXPECT_EQ(Lines(u"来た", FindWords(u"来た", dictionary)), "0:来た");
  EXPECT_EQ(Lines(u"来ない", FindWords(u"来ない", dictionary)), "0:来ない → 来る");
}

TEST(WordFinder, AStretchNeverCrossesABreak) {
  // Even a dictionary holding the stretch across the break is not asked
  // for it: a blank, a control character or sentence punctuation ends a word.
  const std::u16string breaks[] = {u" ", u"\u3000", u"\t", std::u16string(1, u'\0'), u"、", u"。", u"「", u"」",
                                   u"！", u"？", u"(", u",", u"\u2028"};
  for (const std::u16string& cut : breaks) {
    SCOPED_TRACE(Utf8(cut));
    const std::u16string text = u"日本" + cut + u"語";
    const WordTable dictionary{{text, wc::kOther}, {u"日本", wc::kOther}, {u"語", wc::kOther}};
    EXPECT_EQ(Lines(text, FindWords(text, dictionary)), "0:日本 | " + std::to_string(2 + cut.size()) + ":語");
  }
  // Other signs are part of words: EDICT has ＣＤ－ＲＯＭ and 々 inside 人々.
  const WordTable dictionary{{u"ＣＤ－ＲＯＭ", wc::kOther}, {u"人々", wc::kOther}};
  EXPECT_EQ(Lines(u"ＣＤ－ＲＯＭ", FindWords(u"ＣＤ－ＲＯＭ", dictionary)), "0:ＣＤ－ＲＯＭ");
  EXPECT_EQ(Lines(u"人々", FindWords(u"人々", dictionary)), "0:人々");
}

TEST(WordFinder, WordsLieInTheTextInOrderWithoutOverlap) {
  // 300 random kanji and kana mixed with the table's own words: every word
  // is where it says, in order, and the same text gives the same words.
  std::mt19937 random(24);
  const std::u16string pieces[] = {u"憂鬱", u"食べなかった", u"の", u"、", u"勉強しています", u"花", u"は"};
  for (int round = 0; round < 3; ++round) {
    std::u16string text;
    while (text.size() < 300) {
      if (random() % 4 == 0) {
        text += pieces[random() % std::size(pieces)];
      } else {
        text += static_cast<char16_t>(0x4E00 + random() % (0x9FFF - 0x4E00 + 1));
      }
    }
    SCOPED_TRACE(Utf8(text));
    const FoundWords found = FindWords(text, SmallDictionary(), 1000);
    std::size_t end = 0;
    for (const core::FoundWord& word : found.words) {
      ASSERT_GE(word.start, end);
      ASSERT_LE(word.start + word.length, text.size());
      ASSERT_GT(word.length, 0u);
      ASSERT_LE(word.length, core::kMaxWordUnits);
      ASSERT_NE(SmallDictionary().Classes(word.headword), 0u) << Utf8(word.headword);
      end = word.start + word.length;
    }
    EXPECT_FALSE(found.more);
    EXPECT_EQ(Lines(text, FindWords(text, SmallDictionary(), 1000)), Lines(text, found));
    EXPECT_EQ(Lines(text, naive::FindWords(text, SmallDictionary(), 1000)), Lines(text, found));
  }
}

TEST(WordFinder, AgreesWithTheExhaustiveFinder) {
  // Texts built from the table's words, endings of the inflection table,
  // kana, punctuation, NUL and surrogates, in random order.
  std::vector<std::u16string> pieces = {u"憂鬱", u"薔薇", u"花",  u"火",   u"食べ", u"書", u"行", u"来", u"勉強",
                                        u"美し", u"よ",   u"の",  u"は",   u"、",   u"。", u" ", u"い", u"る",
                                        u"日本", u"語",   u"私",  u"\xD800", u"\xDC00", u"\U00020B9F", std::u16string(1, u'\0')};
  for (const core::InflectionRule& rule : core::InflectionRules()) pieces.emplace_back(rule.From());
  std::mt19937 random(2024);
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    const std::size_t count = 1 + random() % 12;
    for (std::size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    const std::size_t maxWords = random() % 10;
    const FoundWords found = FindWords(text, SmallDictionary(), maxWords);
    const FoundWords expected = naive::FindWords(text, SmallDictionary(), maxWords);
    ASSERT_EQ(Lines(text, found), Lines(text, expected)) << Utf8(text) << " max " << maxWords;
    for (std::size_t i = 0; i < found.words.size(); ++i) {
      ASSERT_EQ(found.words[i].headword, expected.words[i].headword) << Utf8(text);
    }
  }
}

TEST(WordFinder, WorkGrowsWithTheTextNotFaster) {
  // A text of kana endings, the slowest kind to take apart: twice the text
  // asks the dictionary at most about twice as many times.
  const std::u16string piece = u"ったかったられなかった";
  std::size_t lookups[2];
  for (int i = 0; i < 2; ++i) {
    std::u16string text;
    for (int n = 0; n < 20 * (i + 1); ++n) text += piece;
    const WordTable dictionary{{u"花", wc::kOther}};
    FindWords(text, dictionary);
    lookups[i] = dictionary.Lookups();
  }
  ASSERT_GT(lookups[0], 0u);
  EXPECT_LE(lookups[1], lookups[0] * 21 / 10) << lookups[0] << " then " << lookups[1];
}

}  // namespace
