/*
 * Decides which characters belong to a study set, puts them in study order and moves through the
 * resulting cards. InStudySet is the one membership test, shared by the counting and the ordering.
 * A card is a code point when it comes from StudyOrder, but a place in a list for the word cards,
 * which is why removing a word renumbers the others. The remaining functions turn stored text back
 * into usable values and build the labels and the caption.
 */
#include "core/study_set.h"

#include <algorithm>
#include <initializer_list>

#include "core/integer_text.h"

namespace core {
namespace {

// Indexed by the enum's value in both directions, so the order here must follow StudySet's; a key
// out of place would name another set.
constexpr std::u16string_view kKeys[kStudySetCount] = {
    u"Words",  u"Grade1", u"Grade2",    u"Grade3", u"Grade4", u"Grade5",  u"Grade6",   u"Jouyou",
    u"Jinmeiyou", u"Jlpt4", u"Jlpt3", u"Jlpt2", u"Jlpt1", u"Freq500", u"Freq1000", u"Freq2500",
};

std::size_t IndexOf(StudySet set) { return static_cast<std::size_t>(set); }

// Ranked characters come first, by rank; the unranked after them.
unsigned SortRank(int freq) { return freq == kNoFreq ? 0x10000u : static_cast<unsigned>(freq); }

}  // namespace

std::u16string_view StudySetKey(StudySet set) { return kKeys[IndexOf(set)]; }

std::optional<StudySet> ParseStudySetKey(std::u16string_view text) {
  for (std::size_t i = 0; i < kStudySetCount; ++i) {
    if (kKeys[i] == text) return static_cast<StudySet>(i);
  }
  return std::nullopt;
}

// The grade and JLPT cases work by distance from the first set of their run, so those enumerators
// must stay consecutive: kGrade3 lies 2 after kGrade1 and asks for grade 3. JLPT levels count down
// instead, from kLowestJlpt. The frequency sets nest: rank 400 is in all three.
bool InStudySet(StudySet set, const KanjiRanks& ranks) {
  switch (set) {
    case StudySet::kWords:
      // Word cards are not chosen by a character's ranks, so StudyOrder gives an empty list for
      // this set.
      return false;
    case StudySet::kGrade1: case StudySet::kGrade2: case StudySet::kGrade3:
    case StudySet::kGrade4: case StudySet::kGrade5: case StudySet::kGrade6:
      return ranks.grade == static_cast<int>(IndexOf(set) - IndexOf(StudySet::kGrade1)) + 1;
    case StudySet::kJouyou:
      return ranks.grade >= 1 && ranks.grade <= kJouyouGrade;
    case StudySet::kJinmeiyou:
      return ranks.grade == kJinmeiyouGrade || ranks.grade == kJinmeiyouVariantGrade;
    case StudySet::kJlpt4: case StudySet::kJlpt3: case StudySet::kJlpt2: case StudySet::kJlpt1:
      return ranks.jlpt == kLowestJlpt - static_cast<int>(IndexOf(set) - IndexOf(StudySet::kJlpt4));
    case StudySet::kFreq500:
      return ranks.freq != kNoFreq && ranks.freq <= 500;
    case StudySet::kFreq1000:
      return ranks.freq != kNoFreq && ranks.freq <= 1000;
    case StudySet::kFreq2500:
      return ranks.freq != kNoFreq && ranks.freq <= 2500;
  }
  return false;
}

StudySetSizes CountStudySets(const KanjiTable& table) {
  StudySetSizes sizes{};
  for (std::size_t i = 0; i < table.Size(); ++i) {
    const KanjiRanks ranks = table.RanksAt(i);
    // Starts at 1, so the entry for the first key, Words, stays 0.
    for (std::size_t s = 1; s < kStudySetCount; ++s) sizes[s] += InStudySet(static_cast<StudySet>(s), ranks);
  }
  return sizes;
}

std::vector<char32_t> StudyOrder(const KanjiTable& table, StudySet set) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < table.Size(); ++i) count += InStudySet(set, table.RanksAt(i));
  // The entries' positions in the table first (in code point order), sorted
  // in place by rank; then each becomes its code point, in place too.
  std::vector<char32_t> cards;
  // Counting first lets the list be allocated once at its exact size, and lets the loop below stop
  // at the last member.
  cards.reserve(count);
  for (std::size_t i = 0; i < table.Size() && cards.size() < count; ++i) {
    if (InStudySet(set, table.RanksAt(i))) cards.push_back(static_cast<char32_t>(i));
  }
  // Sorted in place by a Shell sort (Ciura's gaps): no buffer, and far
  // less code in the program than std::sort. The positions are unique and
  // in code point order, so they break the ties.
  const auto before = [&table](char32_t a, char32_t b) {
    const unsigned rankA = SortRank(table.RanksAt(a).freq);
    const unsigned rankB = SortRank(table.RanksAt(b).freq);
    return rankA != rankB ? rankA < rankB : a < b;
  };
  // Gaps not smaller than the list do nothing. The closing gap of 1 is a plain insertion sort,
  // which is what guarantees the full order.
  for (const std::size_t gap : {1750u, 701u, 301u, 132u, 57u, 23u, 10u, 4u, 1u}) {
    for (std::size_t i = gap; i < cards.size(); ++i) {
      const char32_t card = cards[i];
      std::size_t j = i;
      for (; j >= gap && before(card, cards[j - gap]); j -= gap) cards[j] = cards[j - gap];
      cards[j] = card;
    }
  }
  // Has to wait until the sort is done, because the comparison looks ranks up by position.
  for (char32_t& card : cards) card = table.CodePointAt(card);
  return cards;
}

// Each call advances the state, so the same starting state and the same sequence of bounds repeat
// the same results. The result is below bound, or 0 for a bound of 0. The bound must fit in 32
// bits or the product overflows. With the top half at 0x80000000 and a bound of 10 the result is
// 5.
std::size_t ShuffleStream::Below(std::size_t bound) {
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  // The top 32 bits scaled to the range: no division, the same everywhere.
  return static_cast<std::size_t>(((z >> 32) * static_cast<std::uint64_t>(bound)) >> 32);
}

// Returns the card to show after the move, or the current one when no card in that direction is
// open. With five cards, standing on 1 and card 2 known, kNext gives 3 when known cards are
// skipped. An index past the end is first pulled back to the last card.
std::size_t MoveCard(std::size_t size, std::size_t at, StudyMove move, bool skipKnown,
                     const std::function<bool(std::size_t)>& known) {
  if (size == 0) return 0;
  at = std::min(at, size - 1);
  const auto open = [&](std::size_t i) { return !skipKnown || !known(i); };
  switch (move) {
    case StudyMove::kNext:
      for (std::size_t i = at + 1; i < size; ++i) {
        if (open(i)) return i;
      }
      return at;
    case StudyMove::kPrevious:
      // The decrement inside the test visits at - 1 down to 0 without the unsigned index wrapping.
      for (std::size_t i = at; i-- > 0;) {
        if (open(i)) return i;
      }
      return at;
    case StudyMove::kFirst:
      for (std::size_t i = 0; i < size; ++i) {
        if (open(i)) return i;
      }
      return at;
    case StudyMove::kLast:
      for (std::size_t i = size; i-- > 0;) {
        if (open(i)) return i;
      }
      return at;
  }
  return at;
}

// Drops the card of the removed word and lowers each later place by one, as the word list closes
// up. Cards {2, 0, 1} with word 0 removed and card 1 shown become {1, 0}, still showing index 1.
// If the shown card was the last and goes, the new last one is shown.
void RemoveWordCard(std::vector<char32_t>& cards, std::size_t& at, std::size_t removed) {
  std::size_t kept = 0;
  std::size_t newAt = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // The shown card's place goes to the first card kept from there on.
    if (i == at) newAt = kept;
    if (cards[i] == removed) continue;
    // Writing in place is fine because kept never runs ahead of i.
    cards[kept++] = cards[i] > removed ? cards[i] - 1 : cards[i];
  }
  cards.resize(kept);
  at = kept == 0 ? 0 : std::min(newAt, kept - 1);
}

// Appending leaves the index of the shown card valid.
void AddWordCard(std::vector<char32_t>& cards, std::size_t place) { cards.push_back(static_cast<char32_t>(place)); }

std::size_t StoredCardIndex(std::u16string_view text, std::size_t size) {
  const std::optional<std::int32_t> stored = ParseStoredInteger(text);
  // The stored number counts from 1; refusing anything lower keeps the subtraction below from
  // going negative and wrapping in the cast. A stored 7 with five cards gives index 4.
  if (!stored || *stored < 1 || size == 0) return 0;
  return std::min(static_cast<std::size_t>(*stored - 1), size - 1);
}

std::optional<std::uint32_t> ParseStoredSeed(std::u16string_view text) {
  const std::optional<std::int32_t> stored = ParseStoredInteger(text);
  if (!stored) return std::nullopt;
  // Negative numbers wrap to the upper half of the range, -1 to 0xFFFFFFFF, so all 32 bits can
  // come back from a signed number.
  return static_cast<std::uint32_t>(*stored);
}

std::u16string WithoutAccessKey(std::u16string_view label) {
  if (label.size() >= 4 && label.substr(label.size() - 4, 2) == u"(&" && label.back() == u')') {
    label.remove_suffix(4);
  }
  std::u16string text;
  for (std::size_t i = 0; i < label.size(); ++i) {
    // Skips the marker and copies what follows it, so "&Open" gives "Open" and "A && B" gives "A &
    // B". A lone ampersand at the very end is kept.
    if (label[i] == u'&' && i + 1 < label.size()) ++i;
    text.push_back(label[i]);
  }
  return text;
}

std::u16string WithSize(std::u16string_view label, std::u16string_view size) {
  std::size_t at = label.size();
  // Keeps a trailing access key last: "Words(&W)" with " 12" becomes "Words 12(&W)".
  if (label.size() >= 4 && label.substr(label.size() - 4, 2) == u"(&" && label.back() == u')') at -= 4;
  std::u16string text(label.substr(0, at));
  text.append(size);
  text.append(label.substr(at));
  return text;
}

// The index counts from 0 and is shown from 1. Name "Grade1", index 2, size 80, known 5 and
// knownWord ", known " give "Grade1 3/80, known 5 - " and then usual; knownWord must bring its own
// spacing.
std::u16string StudyCaption(std::u16string_view name, std::size_t index, std::size_t size, std::size_t known,
                            std::u16string_view knownWord, std::u16string_view usual) {
  std::u16string caption(name);
  caption += u' ';
  caption += DecimalText(static_cast<std::int64_t>(index + 1));
  caption += u'/';
  caption += DecimalText(static_cast<std::int64_t>(size));
  if (known > 0) {
    caption += knownWord;
    caption += DecimalText(static_cast<std::int64_t>(known));
  }
  caption += u" - ";
  caption += usual;
  return caption;
}

}  // namespace core
