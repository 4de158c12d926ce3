// What a practice sheet prints from the display's text, and the words around
// its characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sheet_text.h"

namespace {

// Whole vectors are compared, so order and count matter as well as membership: 人々人口人 must give
// exactly 人, 々, 口, with the two later 人 dropped.
TEST(SheetTextTest, EachCharacterOnceInOrderWithoutBlanks) {
  const struct {
    const char* label;
    // UTF-16 units, not characters. 𠮷 (U+20BB7) takes the two units 0xD842 and 0xDFB7; the
    // lone-surrogate row holds the same two with 川 between them, and they must not be joined
    // across it.
    std::u16string text;
    std::vector<char32_t> characters;
  } cases[] = {
      {"a word", u"薔薇", {U'薔', U'薇'}},
      {"repeats kept once, at their first place", u"人々人口人", {U'人', U'々', U'口'}},
      {"spaces of both widths, tabs and line breaks", u" 山\u3000川\t\r\n木 ", {U'山', U'川', U'木'}},
      {"kana and Latin letters are characters too", u"あa あ", {U'あ', U'a'}},
      {"a character beyond the BMP, whole", u"𠮷野家", {U'𠮷', U'野', U'家'}},
      {"a lone surrogate is no character", std::u16string{u'山', char16_t(0xD842), u'川', char16_t(0xDFB7)},
       {U'山', U'川'}},
      {"only blanks", u" \u3000\r\n", {}},
      {"nothing", u"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::SheetCharacters(c.text), c.characters);
  }
}

TEST(SheetTextTest, TheTitleIsTheFirstCharacters) {
  const struct {
    std::vector<char32_t> characters;
    // Counts characters, not UTF-16 units, and leaves out the ellipsis: four characters with a
    // limit of 3 give three and the mark, exactly three give no mark.
    std::size_t most;
    std::u16string title;
  } cases[] = {
      {{U'薔', U'薇'}, 8, u"薔薇"},
      {{U'一', U'二', U'三', U'四'}, 3, u"一二三…"},
      {{U'一', U'二', U'三'}, 3, u"一二三"},
      {{U'𠮷', U'野'}, 1, u"𠮷…"},
      {{}, 5, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title.begin(), c.title.end()));
    EXPECT_EQ(core::SheetTitle(c.characters, c.most), c.title);
  }
}

TEST(SheetTextTest, FactsNameOnlyTheReadingsACharacterHas) {
  core::KanjiFacts both;
  both.onReadings = {u"セイ", u"ショウ"};
  both.kunReadings = {u"い.きる", u"う.まれる"};
  both.meanings = {u"life", u"genuine"};
  core::KanjiFacts onOnly;
  onOnly.onReadings = {u"ガク"};
  core::KanjiFacts kunOnly;
  kunOnly.kunReadings = {u"はたけ"};
  kunOnly.meanings = {u"field"};
  const struct {
    const char* label;
    core::KanjiFacts facts;
    std::u16string readings, meaning;
  } cases[] = {
      {"both kinds, the first meaning", both, u"音 セイ、ショウ\u3000訓 い.きる、う.まれる", u"life"},
      {"on alone, no meaning", onOnly, u"音 ガク", u""},
      {"kun alone", kunOnly, u"訓 はたけ", u"field"},
      {"nothing known", core::KanjiFacts{}, u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The labels bring their own trailing space. The ideographic space stands only between two
    // kinds of readings, so a character with one kind shows neither the other label nor a gap.
    const core::SheetFactsLines lines = core::SheetFacts(c.facts, u"音 ", u"訓 ");
    EXPECT_EQ(lines.readings, c.readings);
    EXPECT_EQ(lines.meaning, c.meaning);
  }
}

}  // namespace
