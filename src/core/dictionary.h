// The words' readings and meanings: dictionary.dat, compiled from EDICT by
// scripts/compile_edict.py, read where its bytes lie; the finder asks it
// for the kinds of a headword, the strip for its entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/word_lookup.h"

namespace core {

// The layout of dictionary.dat, in the frame of data_file.h (with a pool).
// Numbers are little-endian and need no alignment; Japanese text is UTF-16
// code units, English text UTF-8.
//
//   index    per headword: u32 where its record starts in the records; the
//            headwords in ascending order of their UTF-16 code units
//            (binary search), the records in the same order, each starting
//            where the one before ends, the last ending where the records do
//   records  u32 number of kind sets (up to 256), the sets (u32
//            word_class bits each); u32 number of words, per word u32 the
//            offset of its string in the pool; u32 size of the glosses,
//            the glosses; then the headwords' records: u8 kind set, u8
//            length (1 up), the headword; u8 number of entries (1 up); per
//            entry u8 flags (kCommon, kMarked), u8 length, the reading (none
//            for a kana headword), u24 offset of its glosses in the glosses
//   pool     NUL-terminated UTF-8 strings: the words the glosses refer to
//
// An entry's glosses are a run of bytes ending with a NUL, the glosses
// separated by '/'. A byte from 0x80 to 0xBF, where no UTF-8 character can
// start, and the byte after it (1 to 255) stand for the pool's word number
// (b - 0x80) * 255 + (next - 1); every other byte is UTF-8 as it is.
namespace dictdat {
inline constexpr std::string_view kMagic{"MHDICT\0\0", 8};
inline constexpr std::uint32_t kVersion = 2;
inline constexpr std::size_t kIndexEntrySize = 4;
inline constexpr DataFormat kFormat{kMagic, kVersion, /*withPool=*/true, kIndexEntrySize};
inline constexpr unsigned kCommon = 1;       // entry flag: a common word, EDICT's (P)
inline constexpr unsigned kMarked = 2;       // entry flag: a usage mark on its first sense (fem, arch, ksb:, ...)
inline constexpr std::size_t kMaxKindSets = 256;
inline constexpr unsigned kFirstWordByte = 0x80;
inline constexpr unsigned kLastWordByte = 0xBF;
}  // namespace dictdat

// One reading of a headword with its meanings.
struct DictionaryEntry {
  std::u16string reading;  // empty for a kana headword
  bool common = false;
  std::vector<std::u16string> glosses;
  bool marked = false;  // said by some only, or no more (EDICT's fem, male, arch, col, a dialect, ...)
  friend bool operator==(const DictionaryEntry&, const DictionaryEntry&) = default;
};

// dictionary.dat over its bytes, owned or mapped. The whole file is checked
// when the table is made (every record and every gloss walked), so a cut,
// corrupted or hostile file is damaged before anything is looked up; a
// record is walked again before it is read, and every read is bounded by
// the bytes as well, so bytes changed under the table are never followed
// outside them. Nothing is copied: a lookup reads the bytes where they lie.
class Dictionary : public DataFile, public WordLookup {
 public:
  // No file: kMissing, finds nothing.
  Dictionary() = default;
  explicit Dictionary(std::string bytes) : Dictionary(FileBytes(std::move(bytes))) {}
  explicit Dictionary(FileBytes bytes);
  Dictionary(Dictionary&&) noexcept = default;
  Dictionary& operator=(Dictionary&&) noexcept = default;

  // Number of headwords; 0 unless kOk.
  std::size_t Size() const { return Ok() ? Layout().entryCount : 0; }
  // The headword at `index`, in the file's order (tests); empty outside.
  std::u16string HeadwordAt(std::size_t index) const;

  // The union of the kinds of `headword`'s entries: a binary search over
  // the index comparing in place, O(log n) (18 steps for EDICT's 262,000
  // headwords); allocates nothing. 0 for no such headword.
  std::uint32_t Classes(std::u16string_view headword) const override;

  // `headword`'s entries, common ones first, each kept in the file's order
  // among its own; none when it is not there.
  std::vector<DictionaryEntry> Entries(std::u16string_view headword) const;

 private:
  bool Validate();
  bool ValidateGlosses() const;
  // Walks the record at `at` (from the records' start) and gives where it
  // ends; nothing when it does not hold together.
  std::optional<std::size_t> WalkRecord(std::size_t at) const;
  // Compares the headword of record `index` with `text`, code unit by code
  // unit (<0, 0, >0), reading it in place.
  int CompareHeadword(std::size_t index, std::u16string_view text) const;
  // The index of `headword`, or Size().
  std::size_t Find(std::u16string_view headword) const;
  // Where the record of `headword` starts, when it is there and holds together.
  std::optional<std::size_t> RecordOf(std::u16string_view headword) const;
  std::vector<std::u16string> Glosses(std::size_t at) const;

  // Where the parts of the records lie, found by Validate.
  std::size_t kindsAt_ = 0;
  std::size_t kindCount_ = 0;
  std::size_t wordsAt_ = 0;
  std::size_t wordCount_ = 0;
  std::size_t glossesAt_ = 0;
  std::size_t glossesSize_ = 0;
  std::size_t headsAt_ = 0;  // the first headword's record
};

}  // namespace core
