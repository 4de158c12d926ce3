// A dictionary of headwords with their kinds, looked up in a sorted list
// (the word finder's benchmark fills one with the whole of EDICT); and one of
// a few dozen headwords, as EDICT gives them, for its tests and fuzzer: enough to take every kind of
// verb and adjective back from its forms, with a few traps (行う beside 行く,
// 来る as a godan verb too, kana headwords, single kanji).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/word_lookup.h"

namespace testing_words {

namespace wc = core::word_class;

using WordEntries = std::vector<std::pair<std::u16string, std::uint32_t>>;

class WordTable final : public core::WordLookup {
 public:
  WordTable(std::initializer_list<std::pair<std::u16string_view, std::uint32_t>> entries)
      : WordTable(WordEntries(entries.begin(), entries.end())) {}
  // Headwords in any order, each as often as it has entries.
  explicit WordTable(WordEntries entries) : entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end());
    // Several entries of one headword answer the union of their kinds.
    WordEntries merged;
    for (auto& entry : entries_) {
      if (!merged.empty() && merged.back().first == entry.first) {
        merged.back().second |= entry.second;
      } else {
        merged.push_back(std::move(entry));
      }
    }
    entries_ = std::move(merged);
  }

  std::uint32_t Classes(std::u16string_view headword) const override {
    ++lookups_;
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), headword,
                                        [](const auto& entry, std::u16string_view key) { return entry.first < key; });
    return found != entries_.end() && found->first == headword ? found->second : 0;
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t Lookups() const { return lookups_; }

 private:
  WordEntries entries_;
  mutable std::size_t lookups_ = 0;
};

inline const WordTable& SmallDictionary() {
  static const WordTable table{
      {u"憂鬱", wc::kOther},
      {u"薔薇", wc::kOther},
      {u"花", wc::kOther},
      {u"花火", wc::kOther},
      {u"火", wc::kOther},
      {u"鬱", wc::kOther},
      {u"私", wc::kOther},
      {u"本", wc::kOther},
      {u"学生", wc::kOther},
      {u"日本", wc::kOther},
      {u"日本語", wc::kOther},
      {u"語", wc::kOther},
      {u"今日", wc::kOther},
      {u"から", wc::kOther},
      {u"です", wc::kOther},
      {u"は", wc::kOther},  // EDICT lists particles too; alone they give no line
      {u"を", wc::kOther},
      {u"食べる", wc::kIchidan},
      {u"見る", wc::kIchidan},
      {u"いる", wc::kIchidan},
      {u"出来る", wc::kIchidan},
      {u"できる", wc::kIchidan},
      {u"行く", wc::kGodanIku | wc::kCommon},
      {u"いく", wc::kGodanIku},
      {u"行う", wc::kGodanU | wc::kCommon},  // both common: 行った goes by the table's order
      {u"進む", wc::kGodanMu | wc::kCommon},
      {u"進ぶ", wc::kGodanBu},               // rare, and before 進む in the table's order
      {u"買う", wc::kGodanU},
      {u"書く", wc::kGodanKu},
      {u"泳ぐ", wc::kGodanGu},
      {u"話す", wc::kGodanSu},
      {u"待つ", wc::kGodanTsu},
      {u"死ぬ", wc::kGodanNu},
      {u"遊ぶ", wc::kGodanBu},
      {u"読む", wc::kGodanMu},
      {u"帰る", wc::kGodanRu},
      {u"ある", wc::kGodanAru},
      {u"なさる", wc::kGodanNasaru},
      {u"勉強", wc::kOther | wc::kSuruNoun},
      {u"する", wc::kSuru},
      {u"愛する", wc::kSuru},
      {u"来る", wc::kKuru},
      {u"来る", wc::kGodanRu | wc::kOther},  // きたる: "next", and to come
      {u"くる", wc::kKuru},
      {u"美しい", wc::kAdjectiveI},
      {u"高い", wc::kAdjectiveI},
      {u"ない", wc::kAdjectiveI | wc::kOther},
      {u"いい", wc::kAdjectiveIi},
      {u"静か", wc::kOther},
      {u"\U00020B9Fる", wc::kGodanRu},  // 𠮟る, a kanji outside the BMP
      {u"\U00020B9F", wc::kOther},
  };
  return table;
}

}  // namespace testing_words
