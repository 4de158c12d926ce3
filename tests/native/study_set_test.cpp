/*
 * Checks the kanji study sets and the operations a study session performs on them: choosing and
 * ordering cards, shuffling by a seed, moving between cards, reading back stored values, and
 * marking cards as known. Set contents are checked against a small sample table and, where it
 * loads, the full one; tests needing the full table skip themselves otherwise. Cards are held as
 * char32_t: characters for the kanji sets, but places in the word list for the saved words. The
 * remaining tests feed small hand-made inputs straight to the core functions, and the only state
 * shared between tests is the two read-only tables.
 */
#include "core/study_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/known_cards.h"
#include "core/words_codec.h"
#include "oracles/naive_study_order.h"

namespace {

using core::KanjiTable;
using core::StudyMove;
using core::StudySet;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error, so the callers judge the result by the table's State().
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parsed on first use and then shared by the tests, which is fine because they only read it.
const KanjiTable& Sample() {
  static const KanjiTable table(ReadFile(MIHARUKA_KANJI_SAMPLE));
  return table;
}

// The table the program ships, when the machine has KANJIDIC2.
const KanjiTable* Full() {
  static const KanjiTable table(std::string_view(MIHARUKA_KANJI_FULL).empty() ? std::string()
                                                                             : ReadFile(MIHARUKA_KANJI_FULL));
  // The load is tried once and its outcome kept. A null result covers an unset path as well as a
  // table that did not load, and callers must test for it before dereferencing.
  return table.State() == core::KanjiDataState::kOk ? &table : nullptr;
}

// Listed by hand, so a new set has to be added here as well as to the expected sizes below, where
// at() throws for a set that is missing.
constexpr StudySet kAllSets[] = {
    StudySet::kWords,   StudySet::kGrade1, StudySet::kGrade2,    StudySet::kGrade3,  StudySet::kGrade4,
    StudySet::kGrade5,  StudySet::kGrade6, StudySet::kJouyou,    StudySet::kJinmeiyou, StudySet::kJlpt4,
    StudySet::kJlpt3,   StudySet::kJlpt2,  StudySet::kJlpt1,     StudySet::kFreq500, StudySet::kFreq1000,
    StudySet::kFreq2500,
};

// ---------------------------------------------------------------- the sets of the shipped table

TEST(StudySetFullTest, EachSetHasTodaysSizeAndItsOrderIsThePlainOne) {
  const KanjiTable* table = Full();
  if (!table) GTEST_SKIP() << "KANJIDIC2 is not on this machine (Debian package kanjidic-xml)";
  // The six grades add up to 1026, so 1110 of the 2136 Jouyou characters come from outside them.
  // kWords is 0 because its cards come from the word list, not from this table.
  const std::map<StudySet, std::size_t> expected = {
      {StudySet::kWords, 0},       {StudySet::kGrade1, 80},    {StudySet::kGrade2, 160},
      {StudySet::kGrade3, 200},    {StudySet::kGrade4, 202},   {StudySet::kGrade5, 193},
      {StudySet::kGrade6, 191},    {StudySet::kJouyou, 2136},  {StudySet::kJinmeiyou, 863},
      {StudySet::kJlpt4, 103},     {StudySet::kJlpt3, 181},    {StudySet::kJlpt2, 739},
      {StudySet::kJlpt1, 1207},    {StudySet::kFreq500, 500},  {StudySet::kFreq1000, 1000},
      {StudySet::kFreq2500, 2500},
  };
  const core::StudySetSizes sizes = core::CountStudySets(*table);
  const std::vector<core::KanjiFacts> all = naive::AllFacts(*table);
  for (const StudySet set : kAllSets) {
    // begin and end come from two separate calls, which is valid only while both refer to the same
    // lasting storage.
    SCOPED_TRACE(std::string(core::StudySetKey(set).begin(), core::StudySetKey(set).end()));
    const std::vector<char32_t> order = core::StudyOrder(*table, set);
    EXPECT_EQ(order.size(), expected.at(set));
    // The sizes are indexed by the enum's numeric value, so the order of the enumerators is part
    // of what CountStudySets promises.
    EXPECT_EQ(sizes[static_cast<std::size_t>(set)], expected.at(set));
    // Exactly 4 bytes a card: the one allocation is the exact size.
    EXPECT_EQ(order.capacity(), order.size());
    // The naive oracle gets the same facts and works out the order separately, so this catches a
    // wrong member or a wrong position that the size checks would let through.
    EXPECT_EQ(order, naive::StudyOrder(all, set));
  }
}

// Walks the set once with two running marks. Ranks have to rise strictly, so a repeated rank or a
// doubled character fails too, and once an unranked character has appeared no ranked one may
// follow.
TEST(StudySetFullTest, TheMostUsedComeFirstAndTheUnrankedAfterThemByCodePoint) {
  const KanjiTable* table = Full();
  if (!table) GTEST_SKIP() << "KANJIDIC2 is not on this machine (Debian package kanjidic-xml)";
  const std::vector<char32_t> jouyou = core::StudyOrder(*table, StudySet::kJouyou);
  ASSERT_FALSE(jouyou.empty());
  EXPECT_EQ(jouyou.front(), U'日');  // rank 1 in KANJIDIC2
  int lastRank = 0;
  // 0 also stands for "no unranked character yet", which the ranked branch relies on; no kanji has
  // that code point.
  char32_t lastUnranked = 0;
  for (const char32_t c : jouyou) {
    const int rank = table->Find(c)->freq;
    if (rank == core::kNoFreq) {
      EXPECT_GT(c, lastUnranked);
      lastUnranked = c;
    } else {
      EXPECT_EQ(lastUnranked, 0u) << "a ranked character after an unranked one";
      EXPECT_GT(rank, lastRank);
      lastRank = rank;
    }
  }
  // 鬱 is grade 8, so a Jouyou set built from grades 1 to 6 alone would lack it.
  EXPECT_NE(std::find(jouyou.begin(), jouyou.end(), U'鬱'), jouyou.end());
}

// ---------------------------------------------------------------- the sample table

TEST(StudySetTest, TheSampleSetsInOrder) {
  ASSERT_EQ(Sample().State(), core::KanjiDataState::kOk);
  // 一: grade 1, JLPT 4, rank 2; 薔: rank 2356; 娃 grade 9, 薗 grade 10, 鬱 grade 8.
  const struct {
    // Sets overlap: 一 belongs to its grade, Jouyou, JLPT 4 and both frequency sets listed. 薔, at
    // rank 2356, falls within the first 2500 but outside the first 500. 娃 and 薗 have no rank here
    // and so stand in code point order.
    StudySet set;
    std::u32string order;
  } cases[] = {
      {StudySet::kWords, U""},          {StudySet::kGrade1, U"一"},     {StudySet::kGrade2, U""},
      {StudySet::kJouyou, U"一鬱"},     {StudySet::kJinmeiyou, U"娃薗"}, {StudySet::kJlpt4, U"一"},
      {StudySet::kJlpt1, U""},          {StudySet::kFreq500, U"一"},    {StudySet::kFreq2500, U"一薔"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.set));
    const std::vector<char32_t> order = core::StudyOrder(Sample(), c.set);
    EXPECT_EQ(std::u32string(order.begin(), order.end()), c.order);
  }
  // A table that was never loaded gives empty sets and zero counts, not an error.
  EXPECT_TRUE(core::StudyOrder(KanjiTable(), StudySet::kJouyou).empty());
  EXPECT_EQ(core::CountStudySets(KanjiTable()), core::StudySetSizes{});
}

// Keys must match whole: the damaged ones show that a different case, a trailing space, an unknown
// number or a bare prefix gives nullopt instead of the nearest set.
TEST(StudySetTest, EachSetHasAKeyThatReadsBack) {
  for (const StudySet set : kAllSets) EXPECT_EQ(core::ParseStudySetKey(core::StudySetKey(set)), set);
  for (const std::u16string_view damaged : {u"", u"grade1", u"Grade7", u"Grade1 ", u"Jlpt5", u"Freq"}) {
    EXPECT_EQ(core::ParseStudySetKey(damaged), std::nullopt);
  }
}

// ---------------------------------------------------------------- the shuffle

std::vector<char32_t> Cards(std::size_t n) {
  // Distinct values in rising order, so sorting a shuffled copy must restore the original exactly;
  // the permutation check depends on that.
  std::vector<char32_t> cards(n);
  std::iota(cards.begin(), cards.end(), U'a');
  return cards;
}

TEST(StudyShuffleTest, TheSameSeedGivesTheSameOrderSoAStudyResumes) {
  const std::vector<char32_t> cards = Cards(200);
  std::vector<char32_t> first = cards, again = cards, other = cards;
  core::FixedShuffle(first, 12345);
  core::FixedShuffle(again, 12345);
  core::FixedShuffle(other, 12346);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, cards);
  EXPECT_NE(first, other);
  std::vector<char32_t> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, cards);  // a permutation: nothing lost or doubled
  // The order does not depend on the build: a seed saved by one version
  // resumes the same in the next.
  std::vector<char32_t> pinned = Cards(8);
  // Being repeatable within one run is not enough here: any change to the random generator or to
  // how its numbers are used alters this string, even if the new shuffle is just as good.
  core::FixedShuffle(pinned, 1);
  EXPECT_EQ(std::u32string(pinned.begin(), pinned.end()), U"adhbcgfe");
}

// Three cards have 3! = 6 orders, so 60000 seeds should give each about 10000 times; the tolerance
// is 1000, a tenth of that. The seeds are simply 0 to 59999, so the counts are the same on each
// run and the test cannot fail by chance.
TEST(StudyShuffleTest, EveryOrderOfThreeCardsIsAboutEquallyLikely) {
  std::map<std::u32string, int> seen;
  constexpr int kRounds = 60000;
  for (std::uint32_t seed = 0; seed < kRounds; ++seed) {
    std::vector<char32_t> cards = Cards(3);
    core::FixedShuffle(cards, seed);
    ++seen[std::u32string(cards.begin(), cards.end())];
  }
  // Checked first because an order that never came up has no entry in the map, and the loop below
  // would not notice it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRounds / 6, kRounds / 60);
}

TEST(StudyShuffleTest, TheWholeJouyouSetShufflesTheSameFromItsSeed) {
  const KanjiTable* table = Full();
  if (!table) GTEST_SKIP() << "KANJIDIC2 is not on this machine (Debian package kanjidic-xml)";
  std::vector<char32_t> first = core::StudyOrder(*table, StudySet::kJouyou);
  // Built anew instead of copied, as after a restart: resuming needs both the set's order and the
  // shuffle to repeat.
  std::vector<char32_t> restarted = core::StudyOrder(*table, StudySet::kJouyou);
  core::FixedShuffle(first, 0xDEADBEEF);
  core::FixedShuffle(restarted, 0xDEADBEEF);
  EXPECT_EQ(first, restarted);
  EXPECT_NE(first, core::StudyOrder(*table, StudySet::kJouyou));
}

// ---------------------------------------------------------------- moving

TEST(StudyMoveTest, MovesStopAtTheEndsAndPassOverKnownCardsWhenAsked) {
  // Cards 0..5; 1, 2 and 5 are known.
  const auto known = [](std::size_t i) { return i == 1 || i == 2 || i == 5; };
  // Answers true for each index, so with skipping on there is no card to land on and the position
  // must stay.
  const auto none = [](std::size_t) { return true; };
  // When skipping, a move goes on past known cards: next from 0 passes 1 and 2 and lands on 3.
  // Last aims at 5, which is known, and so falls back to 4. If no unknown card lies that way, the
  // position stays. A position of 9 in six cards is first brought to 5, so previous gives 4.
  const struct {
    const char* label;
    std::size_t size, at;
    StudyMove move;
    bool skip;
    std::size_t expected;
    bool allKnown = false;
  } cases[] = {
      {"next", 6, 0, StudyMove::kNext, false, 1},
      {"next at the end stays", 6, 5, StudyMove::kNext, false, 5},
      {"previous", 6, 3, StudyMove::kPrevious, false, 2},
      {"previous at the start stays", 6, 0, StudyMove::kPrevious, false, 0},
      {"first", 6, 4, StudyMove::kFirst, false, 0},
      {"last", 6, 1, StudyMove::kLast, false, 5},
      {"next skips known", 6, 0, StudyMove::kNext, true, 3},
      {"previous skips known", 6, 3, StudyMove::kPrevious, true, 0},
      {"next with only known ahead stays", 6, 4, StudyMove::kNext, true, 4},
      {"first skips known", 6, 4, StudyMove::kFirst, true, 0},
      {"last skips known", 6, 0, StudyMove::kLast, true, 4},
      {"known cards count when not skipping", 6, 0, StudyMove::kLast, false, 5},
      {"everything known: stays", 6, 2, StudyMove::kFirst, true, 2, true},
      {"everything known, next: stays", 6, 2, StudyMove::kNext, true, 2, true},
      {"an empty set", 0, 0, StudyMove::kNext, false, 0},
      {"a position beyond the end is the last card", 6, 9, StudyMove::kPrevious, false, 4},
      {"one card", 1, 0, StudyMove::kNext, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The two lambdas have different types, so each is wrapped explicitly to give the conditional
    // operator a common type.
    const std::function<bool(std::size_t)> isKnown =
        c.allKnown ? std::function<bool(std::size_t)>(none) : std::function<bool(std::size_t)>(known);
    EXPECT_EQ(core::MoveCard(c.size, c.at, c.move, c.skip, isKnown), c.expected);
  }
}

// ---------------------------------------------------------------- stored values

TEST(StudyValuesTest, StoredPositionsFallBackToTheFirstOrLastCard) {
  // The stored text counts from 1 and the result from 0, so "12" gives 11, as does "$C" in
  // hexadecimal. A number past the end gives the last card, while text that is not a number, or is
  // too large to read as one, gives the first. An empty set gives 0, which is then not a valid
  // index.
  const struct {
    std::u16string_view text;
    std::size_t size, expected;
  } cases[] = {
      {u"1", 80, 0},   {u"12", 80, 11},  {u"80", 80, 79}, {u"81", 80, 79},          {u"2147483647", 80, 79},
      {u"0", 80, 0},   {u"-5", 80, 0},   {u"", 80, 0},    {u"twelve", 80, 0},       {u"12x", 80, 0},
      {u"$C", 80, 11}, {u"12", 0, 0},    {u"99999999999", 80, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(core::StoredCardIndex(c.text, c.size), c.expected);
  }
}

// A negative number is taken by its bits, so "-1" is 0xFFFFFFFF. Unreadable text gives nullopt and
// not 0, because 0 is itself a usable seed.
TEST(StudyValuesTest, StoredSeedsTakeEveryThirtyTwoBitPattern) {
  EXPECT_EQ(core::ParseStoredSeed(u"123"), 123u);
  EXPECT_EQ(core::ParseStoredSeed(u"-1"), 0xFFFFFFFFu);
  EXPECT_EQ(core::ParseStoredSeed(u"0xDEADBEEF"), 0xDEADBEEFu);
  EXPECT_EQ(core::ParseStoredSeed(u""), std::nullopt);
  EXPECT_EQ(core::ParseStoredSeed(u"seed"), std::nullopt);
}

// The size goes before an access key only when the key is a bracketed tail such as "(&1)"; with
// "&1" inside the label it is appended. Removing the key drops the whole bracketed tail, but only
// the ampersand of an inline one, and "&&" stands for one literal ampersand.
TEST(StudyTextsTest, ItemsCarryTheirSizeBeforeTheAccessKeyAndTheCaptionNamesTheSet) {
  EXPECT_EQ(core::WithSize(u"小学1年(&1)", u"（80字）"), u"小学1年（80字）(&1)");
  EXPECT_EQ(core::WithSize(u"Grade &1", u" (80)"), u"Grade &1 (80)");
  EXPECT_EQ(core::WithSize(u"旧JLPT 4級", u"（103字）"), u"旧JLPT 4級（103字）");
  EXPECT_EQ(core::WithoutAccessKey(u"小学1年(&1)"), u"小学1年");
  EXPECT_EQ(core::WithoutAccessKey(u"Grade &1"), u"Grade 1");
  EXPECT_EQ(core::WithoutAccessKey(u"&Jōyō kanji"), u"Jōyō kanji");
  EXPECT_EQ(core::WithoutAccessKey(u"A && B"), u"A & B");
  EXPECT_EQ(core::WithoutAccessKey(u"よく使う500字"), u"よく使う500字");
  // The position passed in counts from 0, so 11 is shown as 12. With 0 known cards the known part
  // is left out altogether.
  EXPECT_EQ(core::StudyCaption(u"小学1年", 11, 80, 0, u" 覚えた ", u"ミハルカ"), u"小学1年 12/80 - ミハルカ");
  EXPECT_EQ(core::StudyCaption(u"Grade 1", 11, 80, 35, u" known ", u"Miharuka"), u"Grade 1 12/80 known 35 - Miharuka");
}

// ---------------------------------------------------------------- known cards

TEST(KnownCardsTest, EachCardOnceInTheOrderMarkedAndTogglingMarksAndUnmarks) {
  // Building the list drops the empty entry and the second 鬱, which keeps its first place.
  core::KnownCards known({u"鬱", u"", u"薔薇", u"一", u"鬱"});
  EXPECT_EQ(known.Cards(), (std::vector<std::u16string>{u"鬱", u"薔薇", u"一"}));
  EXPECT_TRUE(known.Contains(u"鬱"));
  EXPECT_FALSE(known.Contains(u"薔"));  // a word is not its characters
  EXPECT_FALSE(known.Contains(u"薇"));  // nor is its end
  EXPECT_FALSE(known.Contains(u""));
  // Toggle returns whether the card is marked afterwards. False therefore means either that it was
  // unmarked, as for 鬱 below, or that it was refused, as for the empty card.
  EXPECT_TRUE(known.Toggle(u"薔"));
  EXPECT_TRUE(known.Contains(u"薔"));
  EXPECT_TRUE(known.Contains(u"薔薇"));
  EXPECT_FALSE(known.Toggle(u"鬱"));
  EXPECT_FALSE(known.Contains(u"鬱"));
  EXPECT_FALSE(known.Toggle(u""));
  EXPECT_FALSE(known.Toggle(u"a\nb"));  // no card holds a line break
  EXPECT_FALSE(known.Contains(u"a"));
  // Unmarking 鬱 leaves the others in order, and the newly marked 薔 goes to the end.
  EXPECT_EQ(known.Cards(), (std::vector<std::u16string>{u"薔薇", u"一", u"薔"}));
  EXPECT_TRUE(core::KnownCards().Cards().empty());
}

// A card is marked only when known.txt gives it back whole: the word file
// ends a line at CR, LF and U+2028, and the text at U+0000.
TEST(KnownCardsTest, ACardTheFileWouldSplitIsNeverMarked) {
  // The card with U+0000 needs its length given; built from the literal alone it would stop at the
  // zero and be just "a".
  const std::u16string cards[] = {u"a\rb", u"a\nb", u"a\u2028b", std::u16string(u"a\0b", 3), u"\r"};
  for (const std::u16string& card : cards) {
    SCOPED_TRACE(card.size());
    core::KnownCards known;
    EXPECT_FALSE(known.Toggle(card));
    EXPECT_TRUE(known.Cards().empty());
    // Round trip: whatever is marked comes back from the file as it was.
    known.Toggle(u"薔薇");
    // Fails if a refused card had slipped into the list: "a\nb", for one, would come back from the
    // file as two words.
    EXPECT_EQ(core::LoadWords(core::SaveWords(known.Cards()), {}), known.Cards());
  }
}

// ---------------------------------------------------------------- the saved words' set following the list

TEST(WordCardsTest, ADeletedWordLeavesTheSetAndThePositionStaysOnTheCardTakingItsPlace) {
  // Cards hold places in the word list, so deleting a word removes its card and lowers each higher
  // place by one. In {2, 0, 3, 1}, deleting word 1 leaves {2, 0, 3} and then {1, 0, 2}. The
  // position drops by one if the removed card stood before it or if it would fall past the end,
  // and is 0 when no card is left.
  const struct {
    const char* label;
    std::vector<char32_t> cards;  // places in the word list, in study order
    std::size_t at;
    std::size_t removed;
    std::vector<char32_t> after;
    std::size_t atAfter;
  } rows[] = {
      {"the card shown, in the middle", {0, 1, 2}, 1, 1, {0, 1}, 1},
      {"the card shown, the last", {0, 1, 2}, 2, 2, {0, 1}, 1},
      {"a card before the one shown", {0, 1, 2}, 2, 0, {0, 1}, 1},
      {"a card after the one shown", {0, 1, 2}, 0, 2, {0, 1}, 0},
      {"shuffled, later places move down", {2, 0, 3, 1}, 2, 1, {1, 0, 2}, 2},
      {"shuffled, the shown card's place", {2, 0, 3, 1}, 0, 2, {0, 2, 1}, 0},
      {"the only card", {0}, 0, 0, {}, 0},
      {"a word not in the set", {1, 2}, 1, 0, {0, 1}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // RemoveWordCard changes both the cards and the position in place, so each row works on
    // copies.
    std::vector<char32_t> cards = row.cards;
    std::size_t at = row.at;
    core::RemoveWordCard(cards, at, row.removed);
    EXPECT_EQ(cards, row.after);
    EXPECT_EQ(at, row.atAfter);
  }
}

// The new word's place, 3, goes after the existing cards without sorting, so a shuffled order and
// the current position both stay valid.
TEST(WordCardsTest, AnAddedWordJoinsTheEndWhateverTheOrder) {
  std::vector<char32_t> cards = {2, 0, 1};
  core::AddWordCard(cards, 3);
  EXPECT_EQ(cards, (std::vector<char32_t>{2, 0, 1, 3}));
}

}  // namespace
