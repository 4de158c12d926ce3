// The cards the learner marked as known (known.txt): characters or saved
// words, each once, whatever set they were marked in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

class KnownCards {
 public:
  // From known.txt's lines: empty lines and repeats are dropped.
  explicit KnownCards(const std::vector<std::u16string>& lines = {});

  bool Contains(std::u16string_view card) const;
  // Marks an unknown card known or a known one unknown; true when it is
  // known now. An empty card is never known, nor one known.txt would not
  // give back whole (a line break inside it).
  bool Toggle(std::u16string_view card);
  // In the order they were marked: known.txt's lines.
  std::vector<std::u16string> Cards() const;

 private:
  // Every card between line feeds ("\n一\n薔薇\n"): a card holds none (the
  // word list splits its lines there), so one search finds a whole card.
  // Small in code, and a search over a few thousand cards is microseconds.
  std::u16string joined_ = u"\n";
};

}  // namespace core
