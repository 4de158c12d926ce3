// Inflected forms taken back to the dictionary's word, for every kind of
// verb and adjective, over a small table of headwords with their kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>
#include <string>
#include <string_view>

#include "core/inflections.h"
#include "core/word_lookup.h"
#include "native/word_table.h"
#include "oracles/naive_word_finder.h"
#include "native/utf8_text.h"

namespace {

using core::FindDictionaryForm;
using testing_words::SmallDictionary;
using testing_words::WordTable;
namespace wc = core::word_class;

using testing_text::Utf8;

struct FormCase {
  FormCase(std::u16string_view written, std::u16string_view headword, std::u16string_view dictionaryForm = {})
      : written(written), headword(headword), dictionaryForm(dictionaryForm) {}
  std::u16string_view written;
  std::u16string_view headword;  // empty: no word
  std::u16string_view dictionaryForm;  // empty: the headword
};

void ExpectForms(const core::WordLookup& dictionary, std::initializer_list<FormCase> cases) {
  for (const FormCase& c : cases) {
    SCOPED_TRACE(Utf8(c.written));
    const std::optional<core::DictionaryForm> form = FindDictionaryForm(c.written, dictionary);
    if (c.headword.empty()) {
      EXPECT_FALSE(form.has_value()) << "took it to " << Utf8(form->dictionaryForm);
      continue;
    }
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(Utf8(form->headword), Utf8(c.headword));
    EXPECT_EQ(Utf8(form->dictionaryForm), Utf8(c.dictionaryForm.empty() ? c.headword : c.dictionaryForm));
    EXPECT_EQ(form->steps == 0, c.written == form->dictionaryForm) << "steps " << form->steps;
  }
}

TEST(Inflections, IchidanVerbFormsGoBackToTheVerb) {
  ExpectForms(SmallDictionary(),
              {
                  {u"食べる", u"食べる"},           {u"食べます", u"食べる"},        {u"食べました", u"食べる"},
                  {u"食べません", u"食べる"},       {u"食べませんでした", u"食べる"}, {u"食べましょう", u"食べる"},
                  {u"食べた", u"食べる"},           {u"食べない", u"食べる"},        {u"食べなかった", u"食べる"},
                  {u"食べて", u"食べる"},           {u"食べないで", u"食べる"},      {u"食べている", u"食べる"},
                  {u"食べていた", u"食べる"},       {u"食べてる", u"食べる"},        {u"食べています", u"食べる"},
                  {u"食べていません", u"食べる"},   {u"食べていない", u"食べる"},    {u"食べたい", u"食べる"},
                  {u"食べたくない", u"食べる"},     {u"食べたかった", u"食べる"},    {u"食べられる", u"食べる"},
                  {u"食べれる", u"食べる"},         {u"食べさせる", u"食べる"},      {u"食べさせられる", u"食べる"},
                  {u"食べさせられなかった", u"食べる"}, {u"食べよう", u"食べる"},   {u"食べれば", u"食べる"},
                  {u"食べたら", u"食べる"},         {u"食べろ", u"食べる"},          {u"食べなさい", u"食べる"},
                  {u"食べてしまう", u"食べる"},     {u"食べちゃった", u"食べる"},    {u"食べず", u"食べる"},
                  {u"見られる", u"見る"},           {u"見た", u"見る"},              {u"見ない", u"見る"},
                  // Helpers after ～て, ～たり, ～そう, ～すぎる.
                  {u"食べておく", u"食べる"},       {u"食べておいた", u"食べる"},    {u"食べてある", u"食べる"},
                  {u"食べてみる", u"食べる"},       {u"食べてみたい", u"食べる"},    {u"食べてくる", u"食べる"},
                  {u"食べてきた", u"食べる"},       {u"食べていく", u"食べる"},      {u"食べてください", u"食べる"},
                  {u"食べたり", u"食べる"},         {u"食べそう", u"食べる"},        {u"食べすぎる", u"食べる"},
                  {u"食べすぎた", u"食べる"},
              });
}

TEST(Inflections, GodanVerbsOfEveryEnding) {
  ExpectForms(SmallDictionary(),
              {
                  // う
                  {u"買った", u"買う"}, {u"買って", u"買う"}, {u"買わない", u"買う"}, {u"買います", u"買う"},
                  {u"買える", u"買う"}, {u"買おう", u"買う"}, {u"買えば", u"買う"}, {u"買え", u"買う"},
                  // く, and 行く's own ～て and ～た
                  {u"書いた", u"書く"}, {u"書いて", u"書く"}, {u"書かない", u"書く"}, {u"書きます", u"書く"},
                  {u"書かれる", u"書く"}, {u"書かせる", u"書く"}, {u"書かされる", u"書く"},
                  {u"書かせられなかった", u"書く"}, {u"書ける", u"書く"}, {u"書こう", u"書く"},
                  {u"書けば", u"書く"}, {u"書け", u"書く"},
                  {u"行った", u"行く"}, {u"行って", u"行く"}, {u"行かない", u"行く"}, {u"行きます", u"行く"},
                  {u"行ける", u"行く"}, {u"行こう", u"行く"}, {u"いった", u"いく"},
                  // ぐ す つ ぬ ぶ む る
                  {u"泳いだ", u"泳ぐ"}, {u"泳いで", u"泳ぐ"}, {u"泳がない", u"泳ぐ"}, {u"泳げる", u"泳ぐ"},
                  {u"話した", u"話す"}, {u"話さない", u"話す"}, {u"話します", u"話す"}, {u"話せる", u"話す"},
                  {u"話そう", u"話す"},
                  {u"待った", u"待つ"}, {u"待たない", u"待つ"}, {u"待ちます", u"待つ"}, {u"待て", u"待つ"},
                  {u"待てば", u"待つ"}, {u"待とう", u"待つ"},
                  {u"死んだ", u"死ぬ"}, {u"死なない", u"死ぬ"}, {u"死にます", u"死ぬ"}, {u"死ねば", u"死ぬ"},
                  {u"遊んだ", u"遊ぶ"}, {u"遊ばない", u"遊ぶ"}, {u"遊べる", u"遊ぶ"}, {u"遊びます", u"遊ぶ"},
                  {u"読んだ", u"読む"}, {u"読んでいる", u"読む"}, {u"読んでください", u"読む"}, {u"読んだり", u"読む"}, {u"読まない", u"読む"}, {u"読める", u"読む"},
                  {u"読もう", u"読む"}, {u"読めば", u"読む"}, {u"読みたい", u"読む"},
                  {u"帰った", u"帰る"}, {u"帰らない", u"帰る"}, {u"帰ります", u"帰る"}, {u"帰れる", u"帰る"},
                  {u"帰ろう", u"帰る"}, {u"帰れ", u"帰る"}, {u"帰れば", u"帰る"},
                  {u"\U00020B9Fった", u"\U00020B9Fる"},
                  // ある and なさる
                  {u"あった", u"ある"}, {u"あります", u"ある"}, {u"あれば", u"ある"},
                  {u"なさいます", u"なさる"}, {u"なさい", u"なさる"}, {u"なさった", u"なさる"},
                  {u"なさらない", u"なさる"},
              });
}

TEST(Inflections, SuruAndKuru) {
  ExpectForms(SmallDictionary(),
              {
                  {u"した", u"する"}, {u"しない", u"する"}, {u"します", u"する"}, {u"させる", u"する"},
                  {u"される", u"する"}, {u"しよう", u"する"}, {u"すれば", u"する"}, {u"しろ", u"する"},
                  {u"せよ", u"する"}, {u"している", u"する"},
                  // A noun that takes する is looked up as the noun.
                  {u"勉強する", u"勉強", u"勉強する"}, {u"勉強した", u"勉強", u"勉強する"},
                  {u"勉強しています", u"勉強", u"勉強する"}, {u"勉強しない", u"勉強", u"勉強する"},
                  {u"勉強させられた", u"勉強", u"勉強する"}, {u"勉強される", u"勉強", u"勉強する"},
                  {u"勉強しよう", u"勉強", u"勉強する"}, {u"勉強できる", u"勉強", u"勉強する"},
                  {u"勉強せず", u"勉強", u"勉強する"},
                  {u"勉強", u"勉強"},
                  {u"愛した", u"愛する"}, {u"愛さない", u"愛する"}, {u"愛しない", u"愛する"},
                  // 来る, in kanji and in kana
                  {u"来た", u"来る"}, {u"来て", u"来る"}, {u"来ない", u"来る"}, {u"来なかった", u"来る"},
                  {u"来ます", u"来る"}, {u"来よう", u"来る"}, {u"来い", u"来る"}, {u"来れば", u"来る"},
                  {u"来られる", u"来る"}, {u"来させる", u"来る"}, {u"来ている", u"来る"},
                  {u"きた", u"くる"}, {u"こない", u"くる"}, {u"こなかった", u"くる"}, {u"きます", u"くる"},
                  {u"こよう", u"くる"}, {u"こい", u"くる"}, {u"こられる", u"くる"}, {u"これる", u"くる"},
                  {u"くれば", u"くる"},
              });
}

TEST(Inflections, IAdjectives) {
  ExpectForms(SmallDictionary(),
              {
                  {u"美しい", u"美しい"}, {u"美しく", u"美しい"}, {u"美しくない", u"美しい"},
                  {u"美しかった", u"美しい"}, {u"美しくなかった", u"美しい"}, {u"美しくて", u"美しい"},
                  {u"美しさ", u"美しい"}, {u"美しければ", u"美しい"}, {u"美しかったら", u"美しい"},
                  {u"高くない", u"高い"}, {u"高そう", u"高い"}, {u"高すぎる", u"高い"}, {u"高すぎた", u"高い"},
                  // いい bends as よい.
                  {u"よかった", u"いい"}, {u"よくない", u"いい"}, {u"よく", u"いい"}, {u"よければ", u"いい"},
                  {u"よくなかった", u"いい"},
              });
}

TEST(Inflections, OnlyTheKindsTheDictionaryGivesAreBent) {
  const WordTable dictionary{
      {u"きれい", wc::kOther},             // a na-adjective: no きれくない
      {u"まる", wc::kOther},               // a noun: まった is no form of it
      {u"食べる", wc::kIchidan},
      {u"書く", wc::kGodanKu},
      {u"ある", wc::kGodanAru},
      {u"行く", wc::kGodanIku},
      {u"高い", wc::kAdjectiveI},
      {u"本", wc::kOther},                 // not a する noun
  };
  ExpectForms(dictionary, {
                              {u"きれくない", u""},
                              {u"きれかった", u""},
                              {u"まった", u""},
                              {u"まらない", u""},
                              {u"食べった", u""},    // ichidan verbs have no っ
                              {u"食べらない", u""},  // nor a godan negative
                              {u"書いる", u""},
                              {u"書った", u""},      // only 行く takes って for く
                              {u"行いて", u""},      // and 行く never いて
                              {u"あらない", u""},    // ある's negative is ない
                              {u"高かる", u""},
                              {u"本した", u""},
                              {u"本する", u""},
                              // ...while each, bent its own way, is found.
                              {u"ない", u"ある"},
                              {u"なかった", u"ある"},
                              {u"書いた", u"書く"},
                              {u"行った", u"行く"},
                              {u"高かった", u"高い"},
                          });
}

TEST(Inflections, TheWrittenFormWinsOverAnInflectedReading) {
  ExpectForms(SmallDictionary(), {
                                     {u"できる", u"できる"},  // not する's potential
                                     {u"いる", u"いる"},
                                     {u"ない", u"ない"},      // not ある's negative
                                     {u"来る", u"来る"},
                                 });
  // Where two verbs both fit in as few steps, the table's order decides, and
  // it puts 行く first: 行った is いった far more often than おこなった.
  ExpectForms(SmallDictionary(), {{u"行った", u"行く"}, {u"行って", u"行く"}, {u"行います", u"行う"}});
  // The same where EDICT holds two godan verbs on one stem, the rare one
  // beside the common one.
  const WordTable pairs{{u"分かる", wc::kGodanRu}, {u"分かつ", wc::kGodanTsu}, {u"遊ぶ", wc::kGodanBu},
                        {u"遊む", wc::kGodanMu}, {u"振る", wc::kGodanRu}, {u"振う", wc::kGodanU}};
  ExpectForms(pairs, {{u"分かった", u"分かる"}, {u"遊んでいる", u"遊ぶ"}, {u"振った", u"振る"},
                      // ...while each is still found where its form is its own.
                      {u"分かたない", u"分かつ"}, {u"遊まない", u"遊む"}, {u"振わない", u"振う"}});
}

TEST(Inflections, ACommonWordBeforeARareOneOfAsManySteps) {
  // EDICT marks common words (P); the dictionary says so with kCommon, and
  // where two verbs fit in as few steps the common one is taken, whatever
  // the table's order.
  const WordTable dictionary{{u"進む", wc::kGodanMu | wc::kCommon}, {u"進ぶ", wc::kGodanBu},
                             {u"勝つ", wc::kGodanTsu | wc::kCommon}, {u"勝る", wc::kGodanRu},
                             {u"遊ぶ", wc::kGodanBu | wc::kCommon}, {u"遊む", wc::kGodanMu},
                             {u"見せる", wc::kIchidan}, {u"見す", wc::kGodanSu | wc::kCommon}};
  ExpectForms(dictionary, {
                              {u"進んでいる", u"進む"},
                              {u"勝った", u"勝つ"},
                              {u"遊んでいる", u"遊ぶ"},
                              // Fewer steps still come first: 見せない is two
                              // steps from 見せる, three from the common 見す
                              // (見せる as its potential).
                              {u"見せない", u"見せる"},
                              // And the text as written before any form of a common word.
                              {u"見せる", u"見せる"},
                          });
  // A common word one step further is not taken even when the search has
  // already made it: よかった's よかって (one step) leads to よかる (two)
  // before よい (one) is confirmed.
  const WordTable further{{u"よい", wc::kAdjectiveI}, {u"よかる", wc::kGodanRu | wc::kCommon}};
  ExpectForms(further, {{u"よかった", u"よい"}});
}

TEST(Inflections, NothingOutsideTheBoundsIsTried) {
  // The longest form taken apart is kMaxWrittenUnits long; one unit more
  // and it is not tried, even though the dictionary has its verb.
  const std::u16string atBound(core::kMaxWrittenUnits - 1, u'長');
  const std::u16string overBound(core::kMaxWrittenUnits, u'長');
  const WordTable dictionary{{atBound + u"る", wc::kIchidan}, {overBound + u"る", wc::kIchidan}};
  ExpectForms(dictionary, {{atBound + u"た", atBound + u"る"}, {overBound + u"た", u""}, {u"", u""}});
  // The longest chains the program promises are within the step bound.
  ExpectForms(SmallDictionary(), {{u"食べさせられていませんでした", u"食べる"}});
}

TEST(Inflections, AgreeWithTheExhaustiveSearch) {
  // Every rule's ending after a few stems, then random pairs and triples of
  // endings: the bounded search must pick what following every chain
  // picks. (The fuzzer tries far more.)
  const std::u16string stems[] = {u"食べ", u"書", u"行", u"来", u"勉強", u"美し", u"よ", u"", u"あ", u"な", u"き"};
  std::vector<std::u16string> endings;
  for (const core::InflectionRule& rule : core::InflectionRules()) endings.emplace_back(rule.From());
  std::vector<std::u16string> texts;
  for (const std::u16string& stem : stems) {
    for (const std::u16string& ending : endings) texts.push_back(stem + ending);
  }
  std::mt19937 random(7);
  for (int i = 0; i < 1500; ++i) {
    std::u16string text = stems[random() % std::size(stems)];
    for (std::size_t n = 2 + random() % 2; n > 0; --n) text += endings[random() % endings.size()];
    texts.push_back(text);
  }
  std::size_t found = 0;
  for (const std::u16string& written : texts) {
    if (written.empty() || written.size() > core::kMaxWrittenUnits) continue;
    const std::optional<core::DictionaryForm> form = FindDictionaryForm(written, SmallDictionary());
    const std::optional<naive::Best> best = naive::DictionaryForm(written, SmallDictionary());
    ASSERT_EQ(form.has_value(), best.has_value()) << Utf8(written);
    if (!form) continue;
    ++found;
    ASSERT_EQ(Utf8(form->dictionaryForm), Utf8(best->dictionaryForm)) << Utf8(written);
    ASSERT_EQ(Utf8(form->headword), Utf8(best->headword)) << Utf8(written);
    ASSERT_EQ(form->steps, best->steps) << Utf8(written);
  }
  EXPECT_GT(found, 150u) << "the endings found too few words to compare";
}

}  // namespace
