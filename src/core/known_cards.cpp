/*
 * Keeps a set of cards in one string and finds a card by searching for it with a line feed on
 * either side, so 一 does not match inside 一人.
 */
#include "core/known_cards.h"

#include "core/words_codec.h"

namespace core {
namespace {

std::u16string Line(std::u16string_view card) {
  std::u16string line(1, u'\n');
  line.append(card);
  line.push_back(u'\n');
  return line;
}

}  // namespace

KnownCards::KnownCards(const std::vector<std::u16string>& lines) {
  for (const auto& line : lines) {
    // Toggle would unmark a card that comes a second time.
    if (!Contains(line)) Toggle(line);
  }
}

bool KnownCards::Contains(std::u16string_view card) const {
  return !card.empty() && joined_.find(Line(card)) != std::u16string::npos;
}

bool KnownCards::Toggle(std::u16string_view card) {
  if (card.empty() || HoldsLineBreak(card)) return false;
  const std::size_t at = joined_.find(Line(card));
  if (at != std::u16string::npos) {
    // Takes the line feed before the card and leaves the one after it, which bounds its
    // neighbours: "\n一\n薔薇\n" becomes "\n薔薇\n".
    joined_.erase(at, card.size() + 1);
    return false;
  }
  joined_.append(card);
  joined_.push_back(u'\n');
  return true;
}

std::vector<std::u16string> KnownCards::Cards() const {
  std::vector<std::u16string> cards;
  for (std::size_t start = 1; start < joined_.size();) {
    const std::size_t end = joined_.find(u'\n', start);
    cards.emplace_back(joined_, start, end - start);
    start = end + 1;
  }
  return cards;
}

}  // namespace core
