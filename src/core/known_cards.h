// The cards the learner marked as known (known.txt): characters or saved
// words, each once, whatever set they were marked in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

class KnownCards {
 public:
  KnownCards() = default;
  // From known.txt's lines: empty lines and repeats are dropped.
  explicit KnownCards(std::vector<std::u16string> lines);

  bool Contains(std::u16string_view card) const;
  // Marks an unknown card known or a known one unknown; true when it is
  // known now.
  bool Toggle(std::u16string_view card);
  // In code unit order, the order known.txt is written in.
  const std::vector<std::u16string>& Cards() const { return cards_; }

 private:
  std::vector<std::u16string> cards_;  // sorted, unique: a lookup is a binary search
};

}  // namespace core
