// A study set's order found the plain way: every entry's facts looked up,
// (rank, code point) pairs collected and sorted. The tests check
// core::StudyOrder against it, and the benchmark measures both. Not part of
// the program.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/study_set.h"

namespace naive {

// Every entry's facts, looked up one by one.
inline std::vector<core::KanjiFacts> AllFacts(const core::KanjiTable& table) {
  std::vector<core::KanjiFacts> all;
  for (std::size_t i = 0; i < table.Size(); ++i) {
    if (const auto facts = table.Find(table.CodePointAt(i))) all.push_back(*facts);
  }
  return all;
}

inline std::vector<char32_t> StudyOrder(const std::vector<core::KanjiFacts>& all, core::StudySet set) {
  std::vector<std::pair<int, char32_t>> keyed;
  for (const core::KanjiFacts& facts : all) {
    const core::KanjiRanks ranks{facts.grade, facts.jlpt, facts.freq};
    if (core::InStudySet(set, ranks)) keyed.emplace_back(facts.freq == 0 ? 1 << 20 : facts.freq, facts.codePoint);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<char32_t> order;
  for (const auto& [rank, codePoint] : keyed) order.push_back(codePoint);
  return order;
}

}  // namespace naive
