// What the word finder asks of a dictionary: whether a headword is there,
// and as which kinds of word. The finder (core/word_finder) works against
// this seam alone, so it is tested with a small table of its own and runs
// the same over dictionary.dat.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// The kinds of word that decide how a word may be inflected, as a bit set:
// one headword can be several (EDICT's `(n,vs)` is a noun and a する verb).
// Taken from EDICT's part-of-speech tags: v1 ichidan; v5u, v5k, v5k-s (行く),
// v5g, v5s, v5t, v5n, v5b, v5m, v5r, v5r-i (ある), v5aru (なさる, いらっしゃる);
// vs (a noun that takes する), vs-i and vs-s (する itself, 愛する); vk (来る);
// adj-i, adj-ix (いい, よい). Everything else is kOther.
namespace word_class {
inline constexpr std::uint32_t kIchidan = 1u << 0;
inline constexpr std::uint32_t kGodanU = 1u << 1;
inline constexpr std::uint32_t kGodanKu = 1u << 2;
inline constexpr std::uint32_t kGodanIku = 1u << 3;
inline constexpr std::uint32_t kGodanGu = 1u << 4;
inline constexpr std::uint32_t kGodanSu = 1u << 5;
inline constexpr std::uint32_t kGodanTsu = 1u << 6;
inline constexpr std::uint32_t kGodanNu = 1u << 7;
inline constexpr std::uint32_t kGodanBu = 1u << 8;
inline constexpr std::uint32_t kGodanMu = 1u << 9;
inline constexpr std::uint32_t kGodanRu = 1u << 10;
inline constexpr std::uint32_t kGodanAru = 1u << 11;   // ある: ない for its negative
inline constexpr std::uint32_t kGodanNasaru = 1u << 12;  // なさる: なさい, なさいます
inline constexpr std::uint32_t kSuruNoun = 1u << 13;    // 勉強 (+ する)
inline constexpr std::uint32_t kSuru = 1u << 14;        // する, 愛する
inline constexpr std::uint32_t kKuru = 1u << 15;        // 来る, くる
inline constexpr std::uint32_t kAdjectiveI = 1u << 16;
inline constexpr std::uint32_t kAdjectiveIi = 1u << 17;  // いい / よい
inline constexpr std::uint32_t kOther = 1u << 31;       // any other part of speech
// Not a kind: some entry of the headword is a common word (EDICT's (P)).
// Where two verbs fit a form equally well (進んで: 進む or the rare 進ぶ),
// the finder takes the common one.
inline constexpr std::uint32_t kCommon = 1u << 18;
}  // namespace word_class

class WordLookup {
 public:
  virtual ~WordLookup() = default;
  // The union of the kinds of the entries whose headword is exactly
  // `headword` (UTF-16); 0 when the dictionary has no such headword. Asked
  // many times per text, so it must not allocate.
  virtual std::uint32_t Classes(std::u16string_view headword) const = 0;
};

}  // namespace core
