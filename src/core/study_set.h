// Study sets: the characters of a school grade, a JLPT level or the most
// used ones, taken from kanjidic.dat, or the saved words; their order, the
// fixed shuffle that resumes the same, moving from card to card, and the
// [Study] values of set.ini read with their fallbacks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/kanji_info.h"

namespace core {

// In the order of the menu.
enum class StudySet : std::uint8_t {
  kWords,
  kGrade1, kGrade2, kGrade3, kGrade4, kGrade5, kGrade6,
  kJouyou,
  kJinmeiyou,
  kJlpt4, kJlpt3, kJlpt2, kJlpt1,
  kFreq500, kFreq1000, kFreq2500,
};
inline constexpr std::size_t kStudySetCount = 16;
using StudySetSizes = std::array<std::size_t, kStudySetCount>;

// The set's name in set.ini ("Grade1", "Jouyou", "Freq500", ...), and back:
// nothing for a name no set has (a damaged or a future value).
std::u16string_view StudySetKey(StudySet set);
std::optional<StudySet> ParseStudySetKey(std::u16string_view text);

// Whether a character with these ranks belongs to a set of characters (the
// saved words hold none).
bool InStudySet(StudySet set, const KanjiRanks& ranks);

// The size of every set of characters, in one pass over the table; the
// saved words' is left 0 (they are not in the table).
StudySetSizes CountStudySets(const KanjiTable& table);

// A set's characters in study order: by frequency rank (the most used
// first), then the characters without a rank by code point. The vector is
// allocated once at its exact size, 4 bytes a card, and nothing else is.
// Empty for the saved words, or when the table is not kOk.
std::vector<char32_t> StudyOrder(const KanjiTable& table, StudySet set);

// The same shuffle for the same seed and size, on every machine and build:
// Fisher-Yates over a SplitMix64 stream, each draw scaled to its range.
class ShuffleStream {
 public:
  explicit ShuffleStream(std::uint32_t seed) : state_(seed) {}
  // A number in [0, bound); bound from 1 to 2^32.
  std::size_t Below(std::size_t bound);

 private:
  std::uint64_t state_;
};

template <typename T>
void FixedShuffle(std::vector<T>& cards, std::uint32_t seed) {
  ShuffleStream stream(seed);
  for (std::size_t i = cards.size(); i > 1; --i) std::swap(cards[i - 1], cards[stream.Below(i)]);
}

enum class StudyMove { kNext, kPrevious, kFirst, kLast };

// Where a move from card `at` of `size` lands. With `skipKnown`, cards for
// which `known` says true are passed over; when no card is left that way
// the position stays. No wrap at either end.
std::size_t MoveCard(std::size_t size, std::size_t at, StudyMove move, bool skipKnown,
                     const std::function<bool(std::size_t)>& known);

// The saved words' set follows the word list: its cards are the words'
// places in the list. Word `removed` left the list: its cards leave the set
// and the later words' places move down by one; the position stays on the
// card that takes the shown one's place (the one after it), or on the new
// last card. Nothing is left of an emptied set but position 0.
void RemoveWordCard(std::vector<char32_t>& cards, std::size_t& at, std::size_t removed);
// A word was added to the end of the list, at `place`: it joins the end of
// the set, whatever the order.
void AddWordCard(std::vector<char32_t>& cards, std::size_t place);

// A stored position (the caption's number, from 1) as an index into a set
// of `size` cards: damaged or below 1, the first card; beyond the end, the
// last.
std::size_t StoredCardIndex(std::u16string_view text, std::size_t size);

// A stored seed: any 32-bit integer set.ini can hold; nothing when damaged.
std::optional<std::uint32_t> ParseStoredSeed(std::u16string_view text);

// The order's name in set.ini; anything but kShuffledOrder is in order.
inline constexpr std::u16string_view kShuffledOrder = u"Shuffled";
inline constexpr std::u16string_view kInOrder = u"InOrder";

// A menu item's text without its access key: "小学1年(&1)" -> "小学1年",
// "Grade &1" -> "Grade 1", "&&" -> "&".
std::u16string WithoutAccessKey(std::u16string_view label);
// A set's item with its size: "小学1年(&1)" + "（80字）" -> "小学1年（80字）(&1)";
// an access key in parentheses stays last, else the size is appended.
std::u16string WithSize(std::u16string_view label, std::u16string_view size);

// The caption while a set is gone through: "小学1年 12/80 - " + usual, with
// `knownWord` and the count after the position when some cards are known
// ("小学1年 12/80 覚えた 35 - ...").
std::u16string StudyCaption(std::u16string_view name, std::size_t index, std::size_t size, std::size_t known,
                            std::u16string_view knownWord, std::u16string_view usual);

}  // namespace core
