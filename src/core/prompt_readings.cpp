/*
 * Collects the kana readings of a character or a word from the facts and dictionary handed in.
 * CharacterReadings puts on readings first and then kun readings, passing each through AddOnce,
 * which drops empty and repeated ones and keeps the order of arrival. WordReading needs only the
 * first dictionary entry.
 */
#include "core/prompt_readings.h"

#include <algorithm>

#include "core/utf16.h"

namespace core {
namespace {

void AddOnce(std::vector<std::u16string>& readings, std::u16string reading) {
  if (!reading.empty() && std::find(readings.begin(), readings.end(), reading) == readings.end()) {
    readings.push_back(std::move(reading));
  }
}

bool CommonReading(const Dictionary& words, std::u16string_view word, std::u16string_view reading) {
  for (const DictionaryEntry& entry : words.Entries(word)) {
    if (entry.common && entry.reading == reading) return true;
  }
  return false;
}

}  // namespace

std::u16string KunAsKana(std::u16string_view kun) {
  std::u16string kana;
  for (const char16_t c : kun) {
    if (c != u'.' && c != u'-') kana += c;
  }
  return kana;
}

std::vector<std::u16string> CharacterReadings(const KanjiFacts& facts, const Dictionary* words) {
  std::vector<std::u16string> readings;
  // The limit counts places in the source list, so an empty or repeated reading uses one up.
  for (std::size_t i = 0; i < facts.onReadings.size() && i < kMostOnReadings; ++i) {
    AddOnce(readings, facts.onReadings[i]);
  }
  const std::size_t onCount = readings.size();
  std::u16string character;
  AppendCodePoint(character, facts.codePoint);
  if (words && words->Ok()) {
    for (const std::u16string& kun : facts.kunReadings) {
      // A prefix or a suffix (-ぶ, お-) is no word of its own.
      if (kun.empty() || kun.front() == u'-' || kun.back() == u'-') continue;
      const std::size_t dot = kun.find(u'.');
      // For 塞 with ふさ.ぐ the part after the dot is ぐ, so 塞ぐ is looked up with the reading ふさぐ;
      // without a dot the character stands alone.
      const std::u16string word = character + (dot == std::u16string::npos ? std::u16string() : kun.substr(dot + 1));
      const std::u16string kana = KunAsKana(kun);
      if (CommonReading(*words, word, kana)) AddOnce(readings, kana);
    }
  }
  // An unchanged size means no kun reading was added. With a usable dictionary and an on reading
  // present, the uncommon kun readings stay out.
  if (readings.size() == onCount && (onCount == 0 || !words || !words->Ok())) {
    for (std::size_t i = 0; i < facts.kunReadings.size() && i < kMostPlainKunReadings; ++i) {
      AddOnce(readings, KunAsKana(facts.kunReadings[i]));
    }
  }
  return readings;
}

std::u16string WordReading(std::u16string_view word, const Dictionary& words) {
  const std::vector<DictionaryEntry> entries = words.Entries(word);
  if (entries.empty()) return {};
  // Entries come common first; a kana headword has no reading of its own.
  return entries.front().reading.empty() ? std::u16string(word) : entries.front().reading;
}

}  // namespace core
