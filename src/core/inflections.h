// How an inflected form leads back to the word a dictionary lists: a table
// of endings written from Japanese grammar (食べなかった → 食べない → 食べ →
// 食べる), and the bounded search that walks it, checked at every step
// against the kinds of word the dictionary gives the headword (only verbs
// are taken back as verbs, only i-adjectives as adjectives).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/word_lookup.h"

namespace core {

// What a form can be while it is taken apart, as bits beside word_class's:
// a form is either a dictionary form of some kinds (word_class bits: 食べる
// as kIchidan, 食べない as kAdjectiveI since ない bends like one) or one of
// these steps on the way, which no dictionary lists.
namespace form {
inline constexpr std::uint32_t kPast = 1u << 24;         // ～た/～だ, which ～たら builds on
inline constexpr std::uint32_t kTe = 1u << 25;           // ～て/～で
inline constexpr std::uint32_t kStemMasu = 1u << 26;     // before ます, たい: 食べ, 書き, し, き
inline constexpr std::uint32_t kStemNai = 1u << 27;      // before ない: 食べ, 書か, し, こ
inline constexpr std::uint32_t kStemReru = 1u << 28;     // before れる, せる: 書か, さ (される)
inline constexpr std::uint32_t kStemRareru = 1u << 29;   // before られる, させる: 食べ, こ
inline constexpr std::uint32_t kText = 1u << 30;         // endings nothing else builds on (～ば, ～ます)

inline constexpr std::uint32_t kStems = kStemMasu | kStemNai | kStemReru | kStemRareru;
inline constexpr std::uint32_t kDictionary = 0x3FFFFu | word_class::kOther;
// The text as written: any dictionary form, a past, a ～て form, or an
// ending of its own; never a bare stem, or every kanji compound would be
// tried as the stem of a verb (書き → 書く would turn nouns into verbs).
inline constexpr std::uint32_t kWritten = kDictionary | kPast | kTe | kText;
}  // namespace form

// One step back: a form that ends in `From()` and can be one of `In()`
// becomes the form ending in `To()`, which is one of `Out()`. `wholeWord`
// rules apply only when `From()` is the whole form (ない as ある's
// negative). Packed to 13 bytes, since the table ships in the program: an
// ending's units are hiragana or 来, one byte each, and the kinds are
// indices into InflectionKindSets().
struct InflectionRule {
  static constexpr std::size_t kMaxFrom = 6;
  static constexpr std::size_t kMaxTo = 2;
  static constexpr std::uint8_t kKuruByte = 0x01;  // 来; any other byte b is U+3000 + b

  std::uint8_t from[kMaxFrom];
  std::uint8_t to[kMaxTo];
  std::uint8_t fromLength;
  std::uint8_t toLength;
  std::uint8_t inKinds;
  std::uint8_t outKinds;
  bool wholeWord;

  static constexpr char16_t Unit(std::uint8_t byte) {
    return byte == kKuruByte ? u'来' : static_cast<char16_t>(0x3000 + byte);
  }
  std::u16string From() const;
  std::u16string To() const;
  std::uint32_t In() const;
  std::uint32_t Out() const;
};

// The table, in the order its rules are tried: where two readings of the
// same length and depth both name a dictionary word, the earlier rule wins
// (行った is 行く before 行う).
std::span<const InflectionRule> InflectionRules();
// The sets of kinds the rules' inKinds and outKinds point at; at most 64.
std::span<const std::uint32_t> InflectionKindSets();

// Whether some rule for a form other than a stem has an ending that ends in
// `unit`: a form that is no stem and ends otherwise is a word as it stands
// or nothing.
bool CanEndAnInflection(char16_t unit);

// Bounds on the search, so a text of any length costs a known amount: at
// most kMaxInflectionSteps rules in a chain (食べさせられなかった takes 7)
// and kMaxInflectionForms forms tried for one written form.
inline constexpr std::size_t kMaxInflectionSteps = 8;
inline constexpr std::size_t kMaxInflectionForms = 64;
// Every rule adds at most one unit, so a written form of this many units
// never outgrows the search's buffers.
inline constexpr std::size_t kMaxWrittenUnits = 24;

struct DictionaryForm {
  std::u16string headword;        // what the dictionary lists: 勉強, 食べる
  std::u16string dictionaryForm;  // the form a reader knows: 勉強する, 食べる
  std::size_t steps = 0;          // rules taken; 0 when the text is the dictionary form
};

// The dictionary word `written` is a form of: the written form itself when
// the dictionary has it, else the form reached in the fewest steps whose
// kinds the dictionary confirms (among those a common word, then the one
// the earliest rules reach). A する verb's form
// whose stem is a noun taking する (勉強しています) names the noun. Empty
// when nothing leads to a headword or `written` is longer than
// kMaxWrittenUnits.
std::optional<DictionaryForm> FindDictionaryForm(std::u16string_view written, const WordLookup& dictionary);

}  // namespace core
