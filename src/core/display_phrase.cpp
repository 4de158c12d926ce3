#include "core/display_phrase.h"

namespace core {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr char16_t kReplacement = u'\uFFFD';

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The spaces of Unicode other than U+0020; they stay where they are inside a
// phrase but are as blank as a space at its ends.
bool IsOtherSpace(char16_t c) {
  return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsBlankAtEnd(char16_t c) { return c == kSpace || IsOtherSpace(c); }

// Takes the input one code unit at a time, so the same rules apply to one
// clipboard text and to arguments joined on the fly, and reading stops as
// soon as the phrase is full. A CR's space is written at once; the LF after
// it is then skipped. A high surrogate waits for the next unit to see
// whether it has a partner.
class PhraseBuilder {
 public:
  // False once the phrase is full: nothing more can change it.
  bool Add(char16_t unit) {
    const bool afterCr = afterCr_;
    afterCr_ = false;
    if (pendingHigh_ != 0) {
      const char16_t high = pendingHigh_;
      pendingHigh_ = 0;
      if (IsLowSurrogate(unit)) return Put(high, unit);
      if (!Put(kReplacement)) return false;
    }
    if (unit == kLf && afterCr) return true;
    if (unit == kCr) {
      afterCr_ = true;
      return Put(kSpace);
    }
    if (IsControl(unit) || unit == u'\u2028' || unit == u'\u2029') return Put(kSpace);
    if (IsHighSurrogate(unit)) {
      pendingHigh_ = unit;
      return true;
    }
    if (IsLowSurrogate(unit)) return Put(kReplacement);
    return Put(unit);
  }

  std::u16string Finish() {
    if (pendingHigh_ != 0) Put(kReplacement);
    while (!phrase_.empty() && IsBlankAtEnd(phrase_.back())) phrase_.pop_back();
    return std::move(phrase_);
  }

 private:
  bool Put(char16_t unit) {
    if (full_) return false;
    if (phrase_.empty() && IsBlankAtEnd(unit)) return true;
    phrase_.push_back(unit);
    full_ = phrase_.size() == kDisplayPhraseMaxUnits;
    return !full_;
  }

  // A pair that does not fit ends the phrase: what follows it is not among
  // the first characters any more.
  bool Put(char16_t high, char16_t low) {
    if (full_) return false;
    if (kDisplayPhraseMaxUnits - phrase_.size() < 2) {
      full_ = true;
      return false;
    }
    phrase_.push_back(high);
    phrase_.push_back(low);
    full_ = phrase_.size() == kDisplayPhraseMaxUnits;
    return !full_;
  }

  std::u16string phrase_;
  char16_t pendingHigh_ = 0;
  bool afterCr_ = false;
  bool full_ = false;
};

bool AddAll(PhraseBuilder& builder, std::u16string_view text) {
  for (char16_t unit : text) {
    if (!builder.Add(unit)) return false;
  }
  return true;
}

}  // namespace

std::u16string DisplayPhrase(std::u16string_view text) {
  PhraseBuilder builder;
  AddAll(builder, text);
  return builder.Finish();
}

std::u16string DisplayPhraseFromArguments(std::span<const std::u16string_view> arguments) {
  PhraseBuilder builder;
  bool first = true;
  for (std::u16string_view argument : arguments) {
    if (argument.empty()) continue;
    if (!first && !builder.Add(kSpace)) break;
    first = false;
    if (!AddAll(builder, argument)) break;
  }
  return builder.Finish();
}

}  // namespace core
