// The character's facts: kanjidic.dat, the table compiled from KANJIDIC2 by
// scripts/compile_kanjidic.py, read from its bytes; the line the strip under
// the big text shows for one character; and which characters of the text
// the strip describes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"

namespace core {

// The layout of kanjidic.dat. Numbers are little-endian and need no
// alignment. The sections follow one another with no gap, and the file ends
// where the pool ends:
//
//   header       magic, u32 version, u32 entry count, u32 attribution size,
//                u32 records size, u32 pool size
//   attribution  UTF-8: where the data comes from and under which licence
//   index        per entry: u32 code point, u32 offset of its record in the
//                records; strictly ascending code points (binary search)
//   records      per entry: u8 grade, u8 old JLPT level, u16 frequency rank,
//                u8 number of stroke counts, u8 on readings, u8 kun
//                readings, u8 meanings; the stroke counts
//                (u8 each, the first the accepted one, the others common
//                miscounts); then a u32 pool offset per on reading, kun
//                reading and meaning, in that order
//   pool         NUL-terminated UTF-8 strings, each stored once; an offset
//                points at the start of one
namespace kanjidat {
inline constexpr std::string_view kMagic{"MHKANJI\0", 8};
inline constexpr std::uint32_t kVersion = 2;
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kEntryCountAt = 12;
inline constexpr std::size_t kAttributionSizeAt = 16;
inline constexpr std::size_t kRecordsSizeAt = 20;
inline constexpr std::size_t kPoolSizeAt = 24;
inline constexpr std::size_t kHeaderSize = 28;
inline constexpr std::size_t kIndexEntrySize = 8;
inline constexpr std::size_t kRecordFixedSize = 8;
// Where the fields of a record's fixed part lie.
inline constexpr std::size_t kGradeAt = 0;
inline constexpr std::size_t kJlptAt = 1;
inline constexpr std::size_t kFreqAt = 2;
inline constexpr std::size_t kStrokeCountsAt = 4;
inline constexpr DataFormat kFormat{kMagic, kVersion, /*withPool=*/true, kIndexEntrySize};
}  // namespace kanjidat

// KANJIDIC2's grade numbers, kept as the data gives them.
inline constexpr int kNoGrade = 0;           // none given
inline constexpr int kLastSchoolGrade = 6;   // 1-6: taught in that school year
inline constexpr int kJouyouGrade = 8;       // the rest of the jouyou kanji
inline constexpr int kJinmeiyouGrade = 9;    // for names
inline constexpr int kJinmeiyouVariantGrade = 10;  // for names, variant of a jouyou kanji

// The old (before 2010) JLPT levels, 4 the easiest; 0: none given.
inline constexpr int kNoJlpt = 0;
inline constexpr int kLowestJlpt = 4;
// The rank among the 2,501 characters most used in newspapers, 1 the most
// used; 0: not ranked.
inline constexpr int kNoFreq = 0;

// What the study sets choose characters by.
struct KanjiRanks {
  int grade = kNoGrade;
  int jlpt = kNoJlpt;
  int freq = kNoFreq;
};

struct KanjiFacts {
  char32_t codePoint = 0;
  int strokeCount = 0;           // the accepted count, at least 1
  std::vector<int> miscounts;    // counts people commonly arrive at instead
  int grade = kNoGrade;
  std::vector<std::u16string> onReadings;   // katakana
  std::vector<std::u16string> kunReadings;  // hiragana, okurigana after "."
  std::vector<std::u16string> meanings;     // English
  int jlpt = kNoJlpt;
  int freq = kNoFreq;

  friend bool operator==(const KanjiFacts&, const KanjiFacts&) = default;
};

// kanjidic.dat in memory. The whole file is checked when the table is made,
// so a cut, corrupted or hostile file is reported as damaged before anything
// is looked up; and every read is bounded by the bytes held as well, so no
// input makes the reader read past them. The program gives the table its
// own copy of the bytes (about 690 KB for the full data); it allocates
// nothing more until a lookup, which allocates only its result.
class KanjiTable : public DataFile {
 public:
  // No table: kMissing, finds nothing.
  KanjiTable() = default;
  // Takes the file's bytes (moved in: no second copy is made).
  explicit KanjiTable(std::string bytes) : KanjiTable(FileBytes(std::move(bytes))) {}
  explicit KanjiTable(FileBytes bytes);
  // Not copied by accident: one copy of the data is the memory budget. A
  // moved-from table is kMissing.
  KanjiTable(KanjiTable&& other) noexcept = default;
  KanjiTable& operator=(KanjiTable&& other) noexcept = default;

  // Number of entries, and their code points in ascending order (for
  // checks and tests; the strip only needs Find). Both empty unless kOk.
  std::size_t Size() const { return Ok() ? Layout().entryCount : 0; }
  char32_t CodePointAt(std::size_t index) const;
  // The grade, level and rank of the entry at `index` (in code point
  // order), read in place: no allocation. All none unless kOk.
  KanjiRanks RanksAt(std::size_t index) const;

  // The entry of one character: a binary search over the index, O(log n)
  // (14 steps for the 13,108 entries), then its strings turned into UTF-16.
  // Nothing for a character without an entry or when the table is not kOk.
  std::optional<KanjiFacts> Find(char32_t codePoint) const;

 private:
  struct Record;
  bool Validate() const;
  bool ReadRecord(std::size_t indexPosition, Record& record) const;
};

// The Japanese words of a line, from the program's string table.
struct KanjiLineLabels {
  std::u16string_view strokes;                       // after the count: 画
  std::array<std::u16string_view, 6> schoolGrades;   // grades 1-6: 小1 .. 小6
  std::u16string_view jouyou;                        // grade 8: 常用
  std::u16string_view jinmeiyou;                     // grades 9 and 10: 人名用
};

// "U+9B31", "U+20BB7": upper-case hexadecimal, at least four digits.
std::u16string CodePointText(char32_t codePoint);

// The strip's line for one character: the character, its code point, and
// when it has facts: the stroke count with its label, the on readings, the
// kun readings (each group joined with ・), the grade label and the first
// `maxMeanings` meanings joined with ", ". Fields the entry lacks are left
// out with their space.
//   鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用 gloom, depression, ...
//   あ U+3042
std::u16string FormatKanjiLine(char32_t codePoint, const std::optional<KanjiFacts>& facts,
                               const KanjiLineLabels& labels,
                               std::size_t maxMeanings = std::numeric_limits<std::size_t>::max());

// The characters of `text` the strip describes: the first `limit` distinct
// characters, in the order they first appear, that show something - blanks,
// line breaks, control and invisible format characters (zero-width ones,
// variation selectors, the byte-order mark) and lone surrogates are passed
// over. A surrogate pair is one character. Kana, Latin letters and emoji
// are kept: their line shows their code point.
std::vector<char32_t> PickCharacters(std::u16string_view text, std::size_t limit = 4);

}  // namespace core
