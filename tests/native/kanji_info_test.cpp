/*
 * Checks a compiled kanji table from its bytes up to the line of text shown for a character. A
 * small sample, built from a known XML file, is read back field by field; copies of it are then
 * damaged one fault at a time, and the table has to refuse them whole instead of answering in
 * part. Further tests cover the text made from an entry and the choice of characters from a longer
 * text. The last test repeats the main checks on the full table, and is skipped where that was not
 * compiled. The sample's bytes and expected entries are shared and must stay unchanged, since
 * tests refer to entries by position.
 */
#include "core/kanji_info.h"

#include "native/data_file_bytes.h"
#include "native/utf8_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Readable failures: texts as UTF-8.
using testing_text::Utf8;

}  // namespace

namespace core {

// GoogleTest finds this printer by argument-dependent lookup, so it has to be in the namespace of
// KanjiFacts. The stream goes back to decimal after the code point; otherwise 29 strokes would
// print as 1d.
void PrintTo(const KanjiFacts& facts, std::ostream* os) {
  const auto list = [os](const std::vector<std::u16string>& items) {
    *os << "[";
    for (const std::u16string& item : items) *os << Utf8(item) << ";";
    *os << "]";
  };
  *os << "U+" << std::hex << static_cast<std::uint32_t>(facts.codePoint) << std::dec << " strokes "
      << facts.strokeCount << " miscounts [";
  for (const int count : facts.miscounts) *os << count << ";";
  *os << "] grade " << facts.grade << " jlpt " << facts.jlpt << " freq " << facts.freq << " on ";
  list(facts.onReadings);
  *os << " kun ";
  list(facts.kunReadings);
  *os << " meanings ";
  list(facts.meanings);
}

}  // namespace core

namespace {

using core::KanjiDataState;
using core::KanjiFacts;
using core::KanjiTable;
namespace kanjidat = core::kanjidat;

using testdata::PutU32;
using testdata::ReadFile;
using testdata::U32At;

// tests/native/data/kanjidic2_sample.xml, compiled by the build with
// scripts/compile_kanjidic.py.
const std::string& SampleBytes() {
  // Read once, on first use, and shared by the tests after that. A function that returns a value
  // cannot use ASSERT, so a missing file is recorded as a failure and an empty string is returned,
  // which the table then reports as damaged.
  static const std::string bytes = [] {
    std::optional<std::string> read = ReadFile(MIHARUKA_KANJI_SAMPLE);
    if (!read) ADD_FAILURE() << "the build did not leave " << MIHARUKA_KANJI_SAMPLE;
    return read.value_or(std::string());
  }();
  return bytes;
}

// The sample's entries as kanjidic2_sample.xml gives them, in code point order.
const std::vector<KanjiFacts>& SampleEntries() {
  // After the code point come the accepted stroke count, the miscounts, the grade, on readings,
  // kun readings and meanings, then the JLPT level and the frequency rank. Where the last two are
  // left out, the entry has neither. A new entry shifts the positions used by the damage tests and
  // by the test of moving.
  static const std::vector<KanjiFacts> entries = {
      {U'一', 1, {}, 1, {u"イチ", u"イツ"}, {u"ひと-", u"ひと.つ"}, {u"one", u"one radical (no.1)"}, 4, 2},
      {U'娃', 9, {}, 9, {u"ア", u"アイ", u"ワ"}, {u"うつく.しい"}, {u"beautiful"}},
      {U'薔', 16, {17}, 0, {u"バ", u"ショウ", u"ショク", u"ソウ"}, {u"みずたで"}, {u"water pepper"}, 0, 2356},
      {U'薗', 16, {}, 10, {u"エン", u"オン"}, {}, {u"garden", u"yard", u"farm"}},
      {U'鬱', 29, {}, 8, {u"ウツ"}, {u"うっ.する", u"ふさ.ぐ", u"しげ.る"},
       {u"gloom", u"depression", u"melancholy", u"luxuriant"}},
      {U'\U0002000B', 4, {}, 0, {u"ジョウ", u"セイ"}, {}, {}},
      {U'\U00020089', 2, {}, 0, {}, {}, {}},
  };
  return entries;
}

// The text after the stroke count, the labels of grades 1 to 6, then the one for grade 8 and the
// one shared by grades 9 and 10.
const core::KanjiLineLabels kLabels = {
    u"画", {u"小1", u"小2", u"小3", u"小4", u"小5", u"小6"}, u"常用", u"人名用"};

// ---------------------------------------------------------------- the sample table

TEST(KanjiTableTest, ReadsBackEveryEntryOfTheSampleFieldByField) {
  const KanjiTable table(SampleBytes());
  ASSERT_EQ(table.State(), KanjiDataState::kOk);
  // Checked before the loop, because a table with extra entries would otherwise pass.
  ASSERT_EQ(table.Size(), SampleEntries().size());
  for (std::size_t i = 0; i < SampleEntries().size(); ++i) {
    const KanjiFacts& expected = SampleEntries()[i];
    SCOPED_TRACE(Utf8(core::CodePointText(expected.codePoint)));
    EXPECT_EQ(table.CodePointAt(i), expected.codePoint);
    EXPECT_EQ(table.Find(expected.codePoint), expected);
    // RanksAt goes by position and Find by code point, so this also checks that both ways lead to
    // the same entry.
    const core::KanjiRanks ranks = table.RanksAt(i);
    EXPECT_EQ(ranks.grade, expected.grade);
    EXPECT_EQ(ranks.jlpt, expected.jlpt);
    EXPECT_EQ(ranks.freq, expected.freq);
  }
  // Past the end, and in a table that is not there: no ranks.
  EXPECT_EQ(table.RanksAt(table.Size()).grade, core::kNoGrade);
  // A table made without bytes has no entry 0 either, and asking for it is allowed.
  EXPECT_EQ(KanjiTable().RanksAt(0).freq, core::kNoFreq);
}

// An entry may list several stroke counts. The first becomes strokeCount and the others go to
// miscounts: 薔 is stored with 16 and 17, so 17 must not show up as its count.
TEST(KanjiTableTest, TheFirstStrokeCountIsTheAcceptedOne) {
  const KanjiTable table(SampleBytes());
  const std::optional<KanjiFacts> rose = table.Find(U'薔');
  ASSERT_TRUE(rose);
  EXPECT_EQ(rose->strokeCount, 16);
  EXPECT_EQ(rose->miscounts, std::vector<int>{17});
  const std::optional<KanjiFacts> gloom = table.Find(U'鬱');
  ASSERT_TRUE(gloom);
  EXPECT_EQ(gloom->strokeCount, 29);
  EXPECT_TRUE(gloom->miscounts.empty());
}

TEST(KanjiTableTest, FindsNothingForCharactersWithoutAnEntry) {
  const KanjiTable table(SampleBytes());
  // The neighbours matter most here: 薔 is U+8594 and the next entry is U+8597, so U+8595 falls in
  // a gap and must not give the nearest entry. Values that are no characters, such as a surrogate
  // or 0xFFFFFFFF, are valid questions with an empty answer.
  const struct {
    const char* label;
    char32_t codePoint;
  } cases[] = {
      {"kanji outside KANJIDIC2, beyond the BMP: 𠮷", U'\U00020BB7'},
      {"hiragana あ", U'あ'},
      {"Latin A", U'A'},
      {"emoji", U'\U0001F600'},
      {"just below the first entry", U'一' - 1},
      {"between two entries", U'薔' + 1},
      {"just above the last entry", U'\U00020089' + 1},
      {"U+0000", U'\0'},
      {"last code point", U'\U0010FFFF'},
      {"beyond Unicode", static_cast<char32_t>(0x110000)},
      {"a surrogate", static_cast<char32_t>(0xD800)},
      {"largest 32-bit value", static_cast<char32_t>(0xFFFFFFFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(table.Find(c.codePoint), std::nullopt);
  }
}

TEST(KanjiTableTest, CarriesTheSourceAndLicence) {
  // The table is a temporary that is gone after this statement, so the text is kept in a string of
  // its own.
  const std::u16string attribution = KanjiTable(SampleBytes()).Attribution();
  for (const std::u16string_view part : {u"KANJIDIC2", u"2022-235", u"Electronic Dictionary Research and Development Group",
                                         u"CC BY-SA 4.0", u"http://www.edrdg.org/edrdg/licence.html"}) {
    SCOPED_TRACE(Utf8(part));
    EXPECT_NE(attribution.find(part), std::u16string::npos) << Utf8(attribution);
  }
}

// A missing file is a state apart from a damaged one, and a table in that state can still be asked
// anything.
TEST(KanjiTableTest, WithoutAFileFindsNothing) {
  const KanjiTable table;
  EXPECT_EQ(table.State(), KanjiDataState::kMissing);
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table.Find(U'鬱'), std::nullopt);
  EXPECT_TRUE(table.Attribution().empty());
}

TEST(KanjiTableTest, MovingHandsTheTableOver) {
  KanjiTable from(SampleBytes());
  const KanjiTable to(std::move(from));
  EXPECT_EQ(to.State(), KanjiDataState::kOk);
  // Position 4 of the sample is 鬱.
  EXPECT_EQ(to.Find(U'鬱'), SampleEntries()[4]);
  // The source must end up like a table made without a file. If it still reported kOk, its answers
  // would rest on data it has handed over.
  EXPECT_EQ(from.State(), KanjiDataState::kMissing);  // NOLINT: checks the moved-from state on purpose
  EXPECT_EQ(from.Find(U'鬱'), std::nullopt);
}

// ---------------------------------------------------------------- damaged tables

// Where the sections of a table lie, from its header.
struct Layout {
  // The sections follow one another without gaps: header, attribution, index, records, pool. Each
  // start is therefore the previous start plus the previous size.
  explicit Layout(const std::string& bytes)
      : entries(U32At(bytes, kanjidat::kEntryCountAt)),
        index(kanjidat::kHeaderSize + U32At(bytes, kanjidat::kAttributionSizeAt)),
        records(index + entries * kanjidat::kIndexEntrySize),
        recordsSize(U32At(bytes, kanjidat::kRecordsSizeAt)),
        pool(records + recordsSize),
        poolSize(U32At(bytes, kanjidat::kPoolSizeAt)) {}
  // Where an index entry starts: four bytes of code point, then four bytes of record offset.
  std::size_t EntryAt(std::size_t entry) const { return index + entry * kanjidat::kIndexEntrySize; }
  std::size_t RecordOf(const std::string& bytes, std::size_t entry) const {
    // The stored offset counts from the start of the records, not of the file, so that start is
    // added.
    return records + U32At(bytes, EntryAt(entry) + 4);
  }
  // The first pool offset in an entry's record.
  std::size_t FirstReferenceOf(const std::string& bytes, std::size_t entry) const {
    // A record is its fixed part, then one byte for each stroke count, then the pool offsets. 薔
    // has two stroke counts, so its first offset lies two bytes behind the fixed part. The count
    // is read as an unsigned char because a plain char may be negative from 128 on.
    const std::size_t record = RecordOf(bytes, entry);
    return record + kanjidat::kRecordFixedSize + static_cast<unsigned char>(bytes.at(record + kanjidat::kStrokeCountsAt));
  }
  // Members are initialised in the order they are declared here, not in the order of the
  // constructor's list. Records needs entries and index, and pool needs records and recordsSize,
  // so these must stay in front of them.
  std::size_t entries, index, records, recordsSize, pool, poolSize;
};

// Entries of the sample by position, as the tables below change them.
constexpr std::size_t kIchi = 0;     // 一: two on readings, the first イチ
// Its second stroke count can be set to 0 while the first stays valid.
constexpr std::size_t kBara = 2;     // 薔
// Changing its code point to 0xD800 keeps the index in order, as U+9B31 has smaller neighbours
// before it and U+2000B after it.
constexpr std::size_t kUtsu = 4;     // 鬱
// The highest code point, so raising it beyond U+10FFFF does not disturb the order.
constexpr std::size_t kLast = 6;     // 𠂉

// One way to spoil the file. The function changes a fresh copy of the sample, while the layout
// describes the sample before the change.
struct DamageCase {
  const char* label;
  std::function<void(std::string&, const Layout&)> damage;
};

TEST(KanjiTableTest, ADamagedFileIsReportedAndAnswersNothing) {
  using kanjidat::kHeaderSize;
  // Each row aims at one check and leaves the others satisfied where it can. The overflowing entry
  // count is an example: 0x20000001 times eight is 0x100000008, which in 32 bits is just 8, so a
  // size worked out in 32 bits would look small enough. The row with NULs passes its length along,
  // because the literal would otherwise end at the first NUL, and "ab" is a literal of its own so
  // that its letters are not read as part of the hexadecimal escape.
  const DamageCase cases[] = {
      {"empty", [](std::string& b, const Layout&) { b.clear(); }},
      {"magic only", [](std::string& b, const Layout&) { b.resize(kanjidat::kMagic.size()); }},
      {"header cut", [](std::string& b, const Layout&) { b.resize(kHeaderSize - 1); }},
      {"header alone", [](std::string& b, const Layout&) { b.resize(kHeaderSize); }},
      {"attribution cut", [](std::string& b, const Layout&) { b.resize(kHeaderSize + 10); }},
      {"index cut inside an entry", [](std::string& b, const Layout& l) { b.resize(l.EntryAt(1) + 3); }},
      {"records cut", [](std::string& b, const Layout& l) { b.resize(l.records + 7); }},
      {"pool cut by one byte", [](std::string& b, const Layout&) { b.pop_back(); }},
      {"one byte too many", [](std::string& b, const Layout&) { b.push_back('\0'); }},
      {"bad magic", [](std::string& b, const Layout&) { b[0] = 'X'; }},
      {"another version", [](std::string& b, const Layout&) { PutU32(b, kanjidat::kVersionAt, kanjidat::kVersion + 1); }},
      {"version 0", [](std::string& b, const Layout&) { PutU32(b, kanjidat::kVersionAt, 0); }},
      {"entry count one more",
       [](std::string& b, const Layout& l) { PutU32(b, kanjidat::kEntryCountAt, static_cast<std::uint32_t>(l.entries + 1)); }},
      {"entry count one fewer",
       [](std::string& b, const Layout& l) { PutU32(b, kanjidat::kEntryCountAt, static_cast<std::uint32_t>(l.entries - 1)); }},
      {"entry count that overflows 32 bits times eight",
       [](std::string& b, const Layout&) { PutU32(b, kanjidat::kEntryCountAt, 0x20000001); }},
      {"entry count the largest", [](std::string& b, const Layout&) { PutU32(b, kanjidat::kEntryCountAt, 0xFFFFFFFF); }},
      {"attribution size the largest",
       [](std::string& b, const Layout&) { PutU32(b, kanjidat::kAttributionSizeAt, 0xFFFFFFFF); }},
      {"records size the largest", [](std::string& b, const Layout&) { PutU32(b, kanjidat::kRecordsSizeAt, 0xFFFFFFFF); }},
      {"pool size the largest", [](std::string& b, const Layout&) { PutU32(b, kanjidat::kPoolSizeAt, 0xFFFFFFFF); }},
      {"sizes moved from the pool to the records, total unchanged",
       [](std::string& b, const Layout& l) {
         // Eight bytes change sides, so the sizes still add up to the file's length. A check of
         // the total alone lets this through; the contents have to show it.
         PutU32(b, kanjidat::kRecordsSizeAt, static_cast<std::uint32_t>(l.recordsSize + 8));
         PutU32(b, kanjidat::kPoolSizeAt, static_cast<std::uint32_t>(l.poolSize - 8));
       }},
      {"attribution not UTF-8", [](std::string& b, const Layout&) { b[kHeaderSize] = '\xFF'; }},
      {"index out of order",
       [](std::string& b, const Layout& l) {
         // The two code points change places but both stay valid and distinct, so the order is the
         // one thing wrong.
         const std::uint32_t first = U32At(b, l.EntryAt(0));
         PutU32(b, l.EntryAt(0), U32At(b, l.EntryAt(1)));
         PutU32(b, l.EntryAt(1), first);
       }},
      {"one code point twice", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(1), U32At(b, l.EntryAt(0))); }},
      {"code point a surrogate, order kept", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(kUtsu), 0xD800); }},
      {"code point beyond U+10FFFF", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(kLast), 0x110000); }},
      {"record offset at the end of the records",
       [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(0) + 4, static_cast<std::uint32_t>(l.recordsSize)); }},
      {"record offset leaving less than a record's fixed part",
       [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(0) + 4, static_cast<std::uint32_t>(l.recordsSize - 2)); }},
      {"record offset the largest", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(0) + 4, 0xFFFFFFFF); }},
      {"meaning count running past the records",
       [](std::string& b, const Layout& l) { b[l.RecordOf(b, kLast) + kanjidat::kStrokeCountsAt + 3] = '\xFF'; }},
      {"stroke counts running past the records",
       [](std::string& b, const Layout& l) { b[l.RecordOf(b, kLast) + kanjidat::kStrokeCountsAt] = '\xFF'; }},
      {"no stroke count", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kUtsu) + kanjidat::kStrokeCountsAt] = '\0'; }},
      {"a stroke count of 0", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kBara) + kanjidat::kRecordFixedSize + 1] = '\0'; }},
      {"grade 7", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kUtsu)] = 7; }},
      {"grade 11", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kUtsu)] = 11; }},
      {"JLPT level 5", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kIchi) + kanjidat::kJlptAt] = 5; }},
      {"JLPT level 255", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kUtsu) + kanjidat::kJlptAt] = '\xFF'; }},
      {"string offset at the end of the pool",
       [](std::string& b, const Layout& l) { PutU32(b, l.FirstReferenceOf(b, kIchi), static_cast<std::uint32_t>(l.poolSize)); }},
      {"string offset the largest", [](std::string& b, const Layout& l) { PutU32(b, l.FirstReferenceOf(b, kUtsu), 0xFFFFFFFF); }},
      {"string offset inside a string",
       [](std::string& b, const Layout& l) {
         const std::size_t at = l.FirstReferenceOf(b, kIchi);
         // The offset was 0, the start of イチ, and becomes 1, in the middle of its first character.
         // It is still inside the pool, so a range check alone would accept it.
         PutU32(b, at, U32At(b, at) + 1);
       }},
      {"string without end", [](std::string& b, const Layout&) { b.back() = 'x'; }},
      {"pool cut with its size to match (no end)",
       [](std::string& b, const Layout& l) {
         b.pop_back();
         // The size in the header shrinks with the file, so the sizes agree and what remains is a
         // last string without its NUL.
         PutU32(b, kanjidat::kPoolSizeAt, static_cast<std::uint32_t>(l.poolSize - 1));
       }},
      {"pool byte never in UTF-8", [](std::string& b, const Layout& l) { b[l.pool] = '\xFF'; }},
      // The next ones change イチ (E3 82 A4 E3 83 81) at the pool's start so
      // that only the named fault is left.
      {"pool sequence cut by NULs", [](std::string& b, const Layout& l) { b.replace(l.pool, 3, "\xE3\0\0", 3); }},
      {"pool over-long form", [](std::string& b, const Layout& l) { b.replace(l.pool, 3, "\xE0\x80\x80"); }},
      {"pool surrogate", [](std::string& b, const Layout& l) { b.replace(l.pool, 3, "\xED\xA0\x80"); }},
      {"pool beyond U+10FFFF", [](std::string& b, const Layout& l) { b.replace(l.pool, 6, "\xF4\x90\x80\x80" "ab"); }},
  };
  const std::string& sample = SampleBytes();
  // The undamaged sample has to load. If it did not, the rows below would all report damage
  // without testing anything.
  ASSERT_EQ(KanjiTable(sample).State(), KanjiDataState::kOk);
  const Layout layout(sample);
  // The cases assume the sample's shape: 一's first string leads the pool
  // with a three-byte character, and 薔 has a second stroke count.
  ASSERT_EQ(U32At(sample, layout.FirstReferenceOf(sample, kIchi)), 0u);
  // 0xE3 leads a three-byte character, which the rows that replace three bytes at the pool's start
  // rely on.
  ASSERT_EQ(static_cast<unsigned char>(sample.at(layout.pool)), 0xE3u);
  // Without a second count, the row that sets one to 0 would change some other part of the record.
  ASSERT_EQ(static_cast<unsigned char>(sample.at(layout.RecordOf(sample, kBara) + kanjidat::kStrokeCountsAt)), 2u);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bytes = sample;
    c.damage(bytes, layout);
    // Catches a row that writes the value already there, which would otherwise look like damage
    // the table had missed.
    ASSERT_NE(bytes, sample);
    const KanjiTable table(bytes);
    EXPECT_EQ(table.State(), KanjiDataState::kDamaged);
    // Refusal is complete: even entries the fault did not touch, and the attribution, are no
    // longer given out.
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.CodePointAt(0), 0u);
    EXPECT_EQ(table.Find(U'鬱'), std::nullopt);
    EXPECT_EQ(table.Find(U'一'), std::nullopt);
    EXPECT_TRUE(table.Attribution().empty());
  }
}

TEST(KanjiTableTest, EveryCutOfTheFileIsDamaged) {
  const std::string& sample = SampleBytes();
  // Runs from no bytes to all but the last one. The table must notice each cut by the sizes in its
  // header, wherever in a section it falls.
  for (std::size_t size = 0; size < sample.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(KanjiTable(sample.substr(0, size)).State(), KanjiDataState::kDamaged);
  }
}

// ---------------------------------------------------------------- the strip's lines

TEST(KanjiLineTest, ShowsTheCharacterCodePointAndItsFacts) {
  const KanjiTable table(SampleBytes());
  const struct {
    const char* label;
    char32_t codePoint;
    // SIZE_MAX asks for every meaning, and 0 leaves the meanings out together with the blank in
    // front of them.
    std::size_t maxMeanings;
    std::u16string_view line;
  } cases[] = {
      {"jouyou, every meaning", U'鬱', SIZE_MAX,
       u"鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用 gloom, depression, melancholy, luxuriant"},
      {"two meanings", U'鬱', 2, u"鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用 gloom, depression"},
      {"no meaning", U'鬱', 0, u"鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用"},
      {"accepted count, not the miscount; no grade", U'薔', SIZE_MAX,
       u"薔 U+8594 16画 バ・ショウ・ショク・ソウ みずたで water pepper"},
      {"school grade 1", U'一', SIZE_MAX, u"一 U+4E00 1画 イチ・イツ ひと-・ひと.つ 小1 one, one radical (no.1)"},
      {"jinmeiyou (9)", U'娃', SIZE_MAX, u"娃 U+5A03 9画 ア・アイ・ワ うつく.しい 人名用 beautiful"},
      {"jinmeiyou variant (10), no kun reading", U'薗', SIZE_MAX, u"薗 U+8597 16画 エン・オン 人名用 garden, yard, farm"},
      {"beyond the BMP, no meaning", U'\U0002000B', SIZE_MAX, u"\U0002000B U+2000B 4画 ジョウ・セイ"},
      {"strokes alone", U'\U00020089', SIZE_MAX, u"\U00020089 U+20089 2画"},
      {"kanji without an entry, beyond the BMP", U'\U00020BB7', SIZE_MAX, u"𠮷 U+20BB7"},
      {"hiragana", U'あ', SIZE_MAX, u"あ U+3042"},
      {"Latin", U'A', SIZE_MAX, u"A U+0041"},
      {"emoji", U'\U0001F600', SIZE_MAX, u"\U0001F600 U+1F600"},
      {"last code point", U'\U0010FFFF', SIZE_MAX, u"\U0010FFFF U+10FFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The result of Find goes in as it is. When it is empty, the line stops after the code point,
    // as with あ; parts missing from an entry are left out without a double blank, as with 薗, which
    // has no kun reading.
    const std::u16string line = core::FormatKanjiLine(c.codePoint, table.Find(c.codePoint), kLabels, c.maxMeanings);
    EXPECT_EQ(Utf8(line), Utf8(c.line));
  }
}

TEST(KanjiLineTest, EachGradeGetsItsLabel) {
  // Short labels that all differ, so a grade shifted by one place shows in the line. Grades 1 to 6
  // use the six labels in order, grade 8 uses "J", and 9 and 10 share "N".
  const core::KanjiLineLabels labels = {u"S", {u"g1", u"g2", u"g3", u"g4", u"g5", u"g6"}, u"J", u"N"};
  const struct {
    int grade;
    std::u16string_view line;
  } cases[] = {
      {0, u"鬱 U+9B31 3S"},    {1, u"鬱 U+9B31 3S g1"}, {2, u"鬱 U+9B31 3S g2"}, {3, u"鬱 U+9B31 3S g3"},
      {4, u"鬱 U+9B31 3S g4"}, {5, u"鬱 U+9B31 3S g5"}, {6, u"鬱 U+9B31 3S g6"}, {8, u"鬱 U+9B31 3S J"},
      {9, u"鬱 U+9B31 3S N"},  {10, u"鬱 U+9B31 3S N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    // Filled in by hand, so grades the sample lacks can be tried too. The lists stay empty and add
    // nothing to the line.
    KanjiFacts facts;
    facts.codePoint = U'鬱';
    facts.strokeCount = 3;
    facts.grade = c.grade;
    EXPECT_EQ(Utf8(core::FormatKanjiLine(U'鬱', facts, labels)), Utf8(c.line));
  }
}

TEST(KanjiLineTest, CodePointTextHasAtLeastFourUpperCaseDigits) {
  const struct {
    char32_t codePoint;
    std::u16string_view text;
  } cases[] = {
      {0x0, u"U+0000"},         {0x41, u"U+0041"},         {0x9B31, u"U+9B31"},
      {0xFFFF, u"U+FFFF"},      {0x10000, u"U+10000"},     {0x20BB7, u"U+20BB7"},
      {0x10FFFF, u"U+10FFFF"},  {0xFFFFFFFF, u"U+FFFFFFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(Utf8(core::CodePointText(c.codePoint)), Utf8(c.text));
  }
}

// ---------------------------------------------------------------- which characters

TEST(PickCharactersTest, TheFirstFourDistinctVisibleCharacters) {
  const struct {
    const char* label;
    std::u16string_view text;
    // Counts the characters picked, not the UTF-16 units read: in 一二三𠮷四 the fourth is a surrogate
    // pair and is taken whole. Repeats and skipped characters use up no place, so 鬱鬱薔薇花火 still
    // gives four.
    std::size_t limit;
    std::u32string_view picked;
  } cases[] = {
      {"empty", u"", 4, U""},
      {"one kanji", u"鬱", 4, U"鬱"},
      {"kanji and kana in order", u"薔薇の花", 4, U"薔薇の花"},
      {"only the first four", u"憂鬱な薔薇", 4, U"憂鬱な薔"},
      {"a pair is one character", u"𠮷野家", 4, U"𠮷野家"},
      {"a pair at the fourth place", u"一二三𠮷四", 4, U"一二三𠮷"},
      {"a character twice counts once", u"鬱鬱薔薇花火", 4, U"鬱薔薇花"},
      {"blanks and breaks passed over", u" 鬱\u3000\t\r\n薔\u00A0", 4, U"鬱薔"},
      {"only blanks", u" \u3000\r\n", 4, U""},
      {"invisible format characters passed over", u"\uFEFF鬱\u200B薔\u200D\u2060", 4, U"鬱薔"},
      {"a variation sequence is its base", u"葛\U000E0100城\uFE00", 4, U"葛城"},
      {"lone surrogates passed over", u"\xD842鬱\xDFB7", 4, U"鬱"},
      {"a pair the wrong way round is two lone halves", u"\xDFB7\xD842", 4, U""},
      {"emoji joined by ZWJ are two", u"\U0001F468\u200D\U0001F469", 4, U"\U0001F468\U0001F469"},
      {"Latin and full-width kept", u"aＡ", 4, U"aＡ"},
      {"another limit", u"薔薇の花", 2, U"薔薇"},
      {"limit 0", u"薔薇", 0, U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<char32_t> picked = core::PickCharacters(c.text, c.limit);
    // Compared as strings so that order and number are checked at once.
    EXPECT_EQ(std::u32string(picked.begin(), picked.end()), c.picked);
  }
}

// ---------------------------------------------------------------- the shipped table

TEST(KanjiFullTableTest, TheCompiledKanjidic2) {
  // The build defines an empty path where it could not compile the full table. That skips the
  // test, while a path without a file behind it is a failure.
  const std::string_view path = MIHARUKA_KANJI_FULL;
  if (path.empty()) GTEST_SKIP() << "KANJIDIC2 is not on this machine (Debian package kanjidic-xml), so no full table was compiled";
  const std::optional<std::string> bytes = ReadFile(MIHARUKA_KANJI_FULL);
  ASSERT_TRUE(bytes) << "the build did not leave " << path;
  // The program holds the whole table while the strip is in use.
  EXPECT_LT(bytes->size(), 1536u * 1024u);

  // The bytes stay in the optional, and the table is built from a copy or view of them that is
  // valid for the whole test.
  const KanjiTable table(*bytes);
  ASSERT_EQ(table.State(), KanjiDataState::kOk);
  // KANJIDIC2 covers JIS X 0208 (6,355), 0212 (5,801) and 952 more of 0213.
  EXPECT_GE(table.Size(), 13000u);

  const std::optional<KanjiFacts> gloom = table.Find(U'鬱');
  ASSERT_TRUE(gloom);
  // The same line as from the sample, cut to two meanings, so the small table and the full one are
  // held to one result.
  EXPECT_EQ(Utf8(core::FormatKanjiLine(U'鬱', gloom, kLabels, 2)),
            Utf8(u"鬱 U+9B31 29画 ウツ うっ.する・ふさ.ぐ・しげ.る 常用 gloom, depression"));
  const std::optional<KanjiFacts> rose = table.Find(U'薔');
  ASSERT_TRUE(rose);
  EXPECT_EQ(rose->strokeCount, 16);
  EXPECT_EQ(rose->miscounts, std::vector<int>{17});
  // 𠮷 and あ have no entry in the full table either, so the sample's empty answers do not come from
  // its small size.
  EXPECT_EQ(table.Find(U'\U00020BB7'), std::nullopt);
  EXPECT_EQ(table.Find(U'あ'), std::nullopt);

  // Every entry is found under its own code point, has an accepted stroke
  // count, and beyond the BMP there are entries too (JIS X 0213).
  std::size_t beyondBmp = 0;
  // Goes through the table by position and looks every code point up again, which shows that the
  // search reaches all entries, the first and the last included.
  for (std::size_t i = 0; i < table.Size(); ++i) {
    const char32_t codePoint = table.CodePointAt(i);
    const std::optional<KanjiFacts> facts = table.Find(codePoint);
    // ASSERT ends the test at the first bad entry; with some 13000 of them, a general fault would
    // otherwise fill the log.
    ASSERT_TRUE(facts) << Utf8(core::CodePointText(codePoint));
    ASSERT_EQ(facts->codePoint, codePoint);
    ASSERT_GE(facts->strokeCount, 1);
    if (codePoint > 0xFFFF) ++beyondBmp;
  }
  // A table compiled without the characters above U+FFFF would pass the loop, so their presence is
  // checked by itself.
  EXPECT_GT(beyondBmp, 0u);
}

}  // namespace
