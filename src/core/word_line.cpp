#include "core/word_line.h"

#include <algorithm>
#include <utility>

namespace core {

WordLine MakeWordLine(const FoundWord& word, std::u16string_view text, const std::vector<DictionaryEntry>& entries) {
  WordLine line;
  if (word.inflected && word.start <= text.size()) {
    line.head.append(text.substr(word.start, word.length));
    line.head.append(u" → ");
  }
  line.head.append(word.dictionaryForm);
  // 勉強 found as 勉強した: its dictionary form is 勉強する, and so is its reading.
  std::u16string_view added;
  if (word.dictionaryForm.size() > word.headword.size() &&
      std::u16string_view(word.dictionaryForm).substr(0, word.headword.size()) == word.headword) {
    added = std::u16string_view(word.dictionaryForm).substr(word.headword.size());
  }
  // The readings a learner needs first: the common ones, then those with
  // no usage mark, then the marked ones, each group in the file's order.
  // One pass a group: a word has a handful of entries, and a stable sort
  // was two kilobytes of the program.
  std::vector<const DictionaryEntry*> ordered;
  for (const int group : {0, 1, 2, 3}) {
    for (const DictionaryEntry& entry : entries) {
      if ((entry.common ? 0 : 2) + (entry.marked ? 1 : 0) == group) ordered.push_back(&entry);
    }
  }
  std::vector<std::u16string_view> readings;
  std::size_t shown = 0;
  for (const DictionaryEntry* entry : ordered) {
    if (entry->reading.empty() || std::find(readings.begin(), readings.end(), entry->reading) != readings.end()) {
      continue;
    }
    readings.push_back(entry->reading);
    if (entry->common || shown < kFewestReadings) shown = readings.size();
  }
  if (!readings.empty()) {
    line.head.append(u"【");
    for (std::size_t i = 0; i < shown; ++i) {
      if (i > 0) line.head.append(u"・");
      line.head.append(readings[i]);
      line.head.append(added);
    }
    if (shown < readings.size()) line.head.append(u"・…");
    line.head.append(u"】");
  }
  // The meanings of the reading given first.
  if (!ordered.empty()) line.glosses = ordered.front()->glosses;
  return line;
}

std::u16string FitWordLine(const WordLine& line, int maxWidth, const LineWidth& width, std::size_t* shown) {
  std::u16string text = line.head;
  std::size_t count = 0;
  for (; count < line.glosses.size(); ++count) {
    const std::size_t before = text.size();
    text.append(count == 0 ? u" " : u"; ");
    text.append(line.glosses[count]);
    if (count > 0 && width(text) > maxWidth) {
      text.resize(before);
      break;
    }
  }
  if (shown != nullptr) *shown = count;
  return text;
}

WordLines FindWordLines(std::u16string_view text, const Dictionary& dictionary, std::size_t maxWords) {
  WordLines result;
  const FoundWords found = FindWords(text, dictionary, maxWords);
  result.more = found.more;
  result.lines.reserve(found.words.size());
  for (const FoundWord& word : found.words) {
    result.lines.push_back(MakeWordLine(word, text, dictionary.Entries(word.headword)));
  }
  return result;
}

}  // namespace core
