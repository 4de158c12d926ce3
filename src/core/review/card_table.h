// The deck's cards by their ids, kept flat: the ids side by side in one
// string, the cards in one vector in the order they were first met, and an
// open-addressed index of the cards by the ids' hashes. A log of years has a
// few thousand cards and a hundred thousand lines: each line finds its card
// without an allocation or a node to chase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::review {

template <typename Card>
class CardTable {
 public:
  std::size_t size() const { return cards_.size(); }
  void clear() {
    ids_.clear();
    cards_.clear();
    index_.clear();
  }

  // The card's number (the order it was first met in), or size() when none.
  std::size_t IndexOf(std::string_view id) const {
    if (index_.empty()) return cards_.size();
    const std::uint32_t hash = Hash(id);
    for (std::size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
      const std::uint32_t at = index_[slot];
      if (at == 0) return cards_.size();
      if (cards_[at - 1].hash == hash && Id(at - 1) == id) return at - 1;
    }
  }
  bool contains(std::string_view id) const { return IndexOf(id) < cards_.size(); }
  std::string_view Id(std::size_t i) const { return std::string_view(ids_).substr(cards_[i].idAt, cards_[i].idSize); }
  Card& At(std::size_t i) { return cards_[i].card; }
  const Card& At(std::size_t i) const { return cards_[i].card; }

  // The card of `id`, a new one (Card{}) added last when there is none.
  Card& Get(std::string_view id, bool& added) {
    const std::size_t found = IndexOf(id);
    added = found == cards_.size();
    if (!added) return cards_[found].card;
    if ((cards_.size() + 1) * 2 > index_.size()) Grow();
    cards_.push_back({static_cast<std::uint32_t>(ids_.size()), static_cast<std::uint32_t>(id.size()), Hash(id), Card{}});
    ids_.append(id);
    Place(cards_.size() - 1);
    return cards_.back().card;
  }

  // Takes the card last added away (an answer on a new card taken back).
  void EraseLast() {
    const std::size_t last = cards_.size() - 1;
    std::size_t slot = cards_[last].hash & Mask();
    while (index_[slot] != last + 1) slot = (slot + 1) & Mask();
    // The cards after it in its run move up where their hashes allow, so
    // every card stays where a search from its hash finds it.
    for (std::size_t next = (slot + 1) & Mask(); index_[next] != 0; next = (next + 1) & Mask()) {
      const std::size_t home = cards_[index_[next] - 1].hash & Mask();
      if (((next - home) & Mask()) >= ((next - slot) & Mask())) {
        index_[slot] = index_[next];
        slot = next;
      }
    }
    index_[slot] = 0;
    ids_.resize(cards_[last].idAt);
    cards_.pop_back();
  }

  // Each card with its id: for (const auto& [id, card] : table).
  class Iterator {
   public:
    Iterator(const CardTable* table, std::size_t i) : table_(table), i_(i) {}
    std::pair<std::string_view, const Card&> operator*() const { return {table_->Id(i_), table_->At(i_)}; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const CardTable* table_;
    std::size_t i_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, cards_.size()}; }

 private:
  struct Entry {
    std::uint32_t idAt, idSize, hash;
    Card card;
  };
  // FNV-1a: a card's id is a few bytes of UTF-8.
  static std::uint32_t Hash(std::string_view id) {
    std::uint32_t hash = 2'166'136'261u;
    for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 16'777'619u;
    return hash;
  }
  std::size_t Mask() const { return index_.size() - 1; }
  void Place(std::size_t i) {
    std::size_t slot = cards_[i].hash & Mask();
    while (index_[slot] != 0) slot = (slot + 1) & Mask();
    index_[slot] = static_cast<std::uint32_t>(i + 1);
  }
  void Grow() {
    index_.assign(index_.empty() ? 64 : index_.size() * 2, 0);
    for (std::size_t i = 0; i < cards_.size(); ++i) Place(i);
  }

  std::string ids_;
  std::vector<Entry> cards_;
  std::vector<std::uint32_t> index_;  // a card's number + 1; 0: empty
};

}  // namespace core::review
