#include "core/known_cards.h"

#include <algorithm>

namespace core {

KnownCards::KnownCards(std::vector<std::u16string> lines) : cards_(std::move(lines)) {
  cards_.erase(std::remove(cards_.begin(), cards_.end(), std::u16string()), cards_.end());
  std::sort(cards_.begin(), cards_.end());
  cards_.erase(std::unique(cards_.begin(), cards_.end()), cards_.end());
}

bool KnownCards::Contains(std::u16string_view card) const {
  return std::binary_search(cards_.begin(), cards_.end(), card, std::less<>());
}

bool KnownCards::Toggle(std::u16string_view card) {
  const auto at = std::lower_bound(cards_.begin(), cards_.end(), card, std::less<>());
  if (at != cards_.end() && *at == card) {
    cards_.erase(at);
    return false;
  }
  if (card.empty()) return false;
  cards_.insert(at, std::u16string(card));
  return true;
}

}  // namespace core
