// The search behind FindDictionaryForm: breadth first over the table, so
// that the form reached in the fewest steps wins and, among those, a common
// word before a rare one, then the one reached through the earliest rules. Forms live in fixed buffers: a text
// is taken apart many times while the user types, and nothing here
// allocates until a word is found.
#include "core/inflections.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace core {
namespace {

constexpr std::u16string_view kSuru = u"する";
constexpr std::size_t kMaxFormUnits = kMaxWrittenUnits + kMaxInflectionSteps;

struct Form {
  std::array<char16_t, kMaxFormUnits> units;
  std::uint8_t length;
  std::uint8_t steps;
  std::uint32_t kinds;

  std::u16string_view Text() const { return {units.data(), length}; }
};

struct Match {
  std::size_t headwordLength;  // a prefix of the form: all of it, or the noun before する
  bool common;
};

// Whether the dictionary confirms the form as one of its kinds: the word
// itself, or a noun that takes する when the form is a する verb.
std::optional<Match> Confirm(const Form& form, const WordLookup& dictionary) {
  const std::uint32_t wanted = form.kinds & form::kDictionary;
  if (wanted == 0) return std::nullopt;
  const std::u16string_view text = form.Text();
  if (const std::uint32_t classes = dictionary.Classes(text); (classes & wanted) != 0) {
    return Match{text.size(), (classes & word_class::kCommon) != 0};
  }
  if ((wanted & word_class::kSuru) != 0 && text.size() > kSuru.size() && text.ends_with(kSuru)) {
    const std::u16string_view noun = text.substr(0, text.size() - kSuru.size());
    if (const std::uint32_t classes = dictionary.Classes(noun); (classes & word_class::kSuruNoun) != 0) {
      return Match{noun.size(), (classes & word_class::kCommon) != 0};
    }
  }
  return std::nullopt;
}

bool Seen(const Form* forms, std::size_t count, std::u16string_view text, std::uint32_t kinds) {
  return std::any_of(forms, forms + count,
                     [&](const Form& form) { return form.kinds == kinds && form.Text() == text; });
}

}  // namespace

std::optional<DictionaryForm> FindDictionaryForm(std::u16string_view written, const WordLookup& dictionary) {
  if (written.empty() || written.size() > kMaxWrittenUnits) return std::nullopt;

  std::array<Form, kMaxInflectionForms> forms;
  std::size_t count = 1;
  std::copy(written.begin(), written.end(), forms[0].units.begin());
  forms[0].length = static_cast<std::uint8_t>(written.size());
  forms[0].steps = 0;
  forms[0].kinds = form::kWritten;

  const std::span<const InflectionRule> rules = InflectionRules();
  const std::span<const std::uint32_t> kindSets = InflectionKindSets();
  const auto found = [&](const Form& form, const Match& match) {
    const std::u16string_view text = form.Text();
    return DictionaryForm{std::u16string(text.substr(0, match.headwordLength)), std::u16string(text), form.steps};
  };
  // The first form the dictionary confirmed, while the others of as many
  // steps are looked at for a common word.
  std::optional<std::pair<std::size_t, Match>> first;
  for (std::size_t next = 0; next < count; ++next) {
    const Form& form = forms[next];
    if (first && form.steps > forms[first->first].steps) break;
    if (const std::optional<Match> match = Confirm(form, dictionary)) {
      if (match->common) return found(form, *match);
      if (!first) first.emplace(next, *match);
      continue;
    }
    // Once a form is confirmed, forms more steps away no longer matter.
    if (first || form.steps == kMaxInflectionSteps) continue;
    const std::u16string_view text = form.Text();
    // Forms past the first are never empty; the stems are the only ones
    // whose rules have an empty ending.
    if ((form.kinds & form::kStems) == 0 && !CanEndAnInflection(text.back())) continue;
    // Which sets of kinds this form is one of, once, rather than per rule.
    std::uint64_t accepted = 0;
    for (std::size_t i = 0; i < kindSets.size(); ++i) {
      if ((kindSets[i] & form.kinds) != 0) accepted |= std::uint64_t{1} << i;
    }
    for (const InflectionRule& rule : rules) {
      if ((accepted >> rule.inKinds & 1) == 0 || rule.fromLength > text.size()) continue;
      if (rule.wholeWord && rule.fromLength != text.size()) continue;
      const std::size_t stem = text.size() - rule.fromLength;
      if (rule.fromLength != 0 && InflectionRule::Unit(rule.from[rule.fromLength - 1]) != text.back()) continue;
      std::size_t same = 0;
      while (same < rule.fromLength && InflectionRule::Unit(rule.from[same]) == text[stem + same]) ++same;
      if (same != rule.fromLength) continue;
      const std::size_t length = stem + rule.toLength;
      if (length == 0 || length > kMaxFormUnits) continue;
      if (count == forms.size()) break;
      Form& made = forms[count];
      std::copy_n(form.units.begin(), stem, made.units.begin());
      for (std::size_t i = 0; i < rule.toLength; ++i) made.units[stem + i] = InflectionRule::Unit(rule.to[i]);
      made.length = static_cast<std::uint8_t>(length);
      made.steps = static_cast<std::uint8_t>(form.steps + 1);
      made.kinds = kindSets[rule.outKinds];
      if (!Seen(forms.data(), count, made.Text(), made.kinds)) ++count;
    }
  }
  if (first) return found(forms[first->first], first->second);
  return std::nullopt;
}

}  // namespace core
