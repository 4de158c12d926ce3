/*
 * Runs StrokeTable over two compiled stroke files, a sample of seven characters and the full
 * table. The sample is read once and shared; its strokes are compared with hand-worked paths,
 * within the rounding of the file format. Other tests mark a sound table as damaged, also while a
 * second thread reads it, or change copies of the sample at offsets that Layout works out, and
 * expect a table that answers nothing. The last test counts the full table's characters and
 * strokes and compares it with the sample.
 */
#include "core/stroke_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "native/data_file_bytes.h"

namespace core {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in StrokePoint's own
// namespace. ExpectNear prints its points through it.
void PrintTo(const StrokePoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }

}  // namespace core

namespace {

using core::KanjiDataState;
using core::StrokePath;
using core::StrokePoint;
using core::StrokeSegment;
using core::StrokeTable;
using testdata::PutU32;
using testdata::U32At;
namespace strokedat = core::strokedat;

// tests/strokes_sample.dat: 一あ鬱薔薇!。 of the KanjiVG archive, compiled
// by the build with scripts/compile_strokes.py.
const std::string& SampleBytes() {
  // Read on the first call and kept for the whole run, so views into it stay valid; CountedBytes
  // relies on that. A failed read is recorded with ADD_FAILURE, since a fatal assertion cannot be
  // used in a function that returns a value, and the tests then go on with an empty string.
  static const std::string bytes = [] {
    std::optional<std::string> read = testdata::ReadFile(MIHARUKA_STROKES_SAMPLE);
    if (!read) ADD_FAILURE() << "the build did not leave " << MIHARUKA_STROKES_SAMPLE;
    return read.value_or(std::string());
  }();
  return bytes;
}

// The file keeps eighths of a unit: a point read back lies within half of
// one of the SVG's.
constexpr double kRounding = 0.5 / strokedat::kSteps + 1e-9;

void ExpectNear(const StrokePoint& actual, const StrokePoint& expected, const char* what) {
  // Each axis is held to the tolerance by itself. 54.13, for example, is 433.04 eighths; kept as
  // 433 it reads back as 54.125, which is 0.005 off and well under the 0.0625 allowed.
  EXPECT_TRUE(std::abs(actual.x - expected.x) <= kRounding && std::abs(actual.y - expected.y) <= kRounding)
      << what << ": read " << testing::PrintToString(actual) << ", the SVG has " << testing::PrintToString(expected);
}

void ExpectPath(const StrokePath& actual, const StrokePath& expected) {
  ExpectNear(actual.start, expected.start, "start");
  ExpectNear(actual.numberAt, expected.numberAt, "number's place");
  // The loop indexes both vectors by the expected count, so a different size has to end the helper
  // here. The fatal assertion returns from this helper only; the calling test goes on with its
  // next row.
  ASSERT_EQ(actual.segments.size(), expected.segments.size());
  for (std::size_t k = 0; k < expected.segments.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "segment " << k + 1);
    ExpectNear(actual.segments[k].control1, expected.segments[k].control1, "first control point");
    ExpectNear(actual.segments[k].control2, expected.segments[k].control2, "second control point");
    ExpectNear(actual.segments[k].end, expected.segments[k].end, "end");
  }
}

// ---------------------------------------------------------------- the sample, against the SVGs

TEST(StrokeTableTest, ReadsWholeStrokesBackAsTheSvgDrawsThem) {
  const StrokeTable table(SampleBytes());
  ASSERT_EQ(table.State(), KanjiDataState::kOk);
  // Worked out by hand from each file's path: relative c made absolute, an
  // s's first control point the previous second one mirrored through the
  // current point, and a c's repeated number groups as further segments.
  const struct {
    const char* label;
    char32_t character;
    std::size_t stroke;  // from 0
    // Start, number's place, then each segment's two control points and end, all absolute. In 一
    // the relative 3.19 becomes 11 + 3.19 = 14.19. In 。 the second segment's first control point
    // is a reflection: 2 × 83.56 − 89.49 = 77.63.
    StrokePath path;
  } cases[] = {
      {"一: M11,54.25 c3.19,0.62,6.25,0.75,9.73,0.5 c20.64-1.5,... c3.6-0.02,...", U'一', 0,
       {{11, 54.25},
        {4.25, 54.13},
        {{{14.19, 54.87}, {17.25, 55.0}, {20.73, 54.75}},
         {{41.37, 53.25}, {71.12, 49.63}, {89.31, 49.51}},
         {{92.91, 49.49}, {95.08, 49.75}, {96.88, 50.0}}}}},
      {"。: c then three s, whose first control points are reflections", U'。', 0,
       {{22.83, 95.45},
        {0, 0},  // replaced below: 。 has its number elsewhere
        {{{16.33, 95.45}, {11.99, 89.49}, {11.99, 83.56}},
         {{11.99, 77.63}, {16.61, 72.14}, {23.41, 72.14}},
         {{30.21, 72.14}, {35.29, 76.8}, {35.29, 83.52}},
         {{35.29, 90.24}, {31.25, 95.54}, {23.52, 95.54}}}}},
      {"!: one c with four groups of numbers", U'!', 1,
       {{54.5, 88},
        {45, 88},
        {{{53.67, 88}, {53, 88.67}, {53, 89.5}},
         {{53, 90.33}, {53.67, 91}, {54.5, 91}},
         {{55.33, 91}, {56, 90.33}, {56, 89.5}},
         {{56, 88.67}, {55.33, 88}, {54.5, 88}}}}},
      {"あ's second stroke", U'あ', 1,
       {{49.76, 17.62},
        {41.51, 19},
        {{{50.64, 18.62}, {51.58, 20.88}, {51.14, 22.87}},
         {{47.39, 39.62}, {44.89, 61.0}, {46.01, 76.5}},
         {{46.42, 82.2}, {47.89, 87.38}, {49.39, 90.12}}}}},
      {"鬱's first stroke", U'鬱', 0,
       {{48.3, 10.89},
        {41.25, 11.5},
        {{{48.32, 11.15}, {48.34, 11.55}, {48.26, 11.92}}, {{47.77, 14.08}, {44.93, 18.83}, {41.04, 21.74}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<std::vector<StrokePath>> strokes = table.Find(c.character);
    // Guards the dereferences below. A failure here leaves the whole test, so the rows after it
    // are not run.
    ASSERT_TRUE(strokes);
    ASSERT_LT(c.stroke, strokes->size());
    StrokePath expected = c.path;
    // The row's (0, 0) is only a placeholder, so the place that was read is copied into the
    // expectation. For 。 this test therefore checks the outline and not the number's place.
    if (c.character == U'。') expected.numberAt = (*strokes)[c.stroke].numberAt;
    ExpectPath((*strokes)[c.stroke], expected);
  }
}

TEST(StrokeTableTest, EachCharacterHasItsStrokesAndEachStrokeItsNumbersPlace) {
  const StrokeTable table(SampleBytes());
  const struct {
    const char* label;
    char32_t character;
    std::size_t strokes;
    // Only the strokes listed here have their place compared. An empty list, as for 薔 and 薇,
    // leaves the stroke count and the check for segments.
    std::vector<std::pair<std::size_t, StrokePoint>> numberPlaces;  // stroke (from 0), place
  } cases[] = {
      {"一", U'一', 1, {{0, {4.25, 54.13}}}},
      {"あ", U'あ', 3, {{0, {22.51, 35}}, {1, {41.51, 19}}, {2, {57.51, 42}}}},
      {"鬱, first and last", U'鬱', 29, {{0, {41.25, 11.5}}, {28, {79.5, 81.63}}}},
      {"薔", U'薔', 16, {}},
      {"薇", U'薇', 16, {}},
      {"!", U'!', 2, {{0, {45, 16}}, {1, {45, 88}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<std::vector<StrokePath>> strokes = table.Find(c.character);
    ASSERT_TRUE(strokes);
    ASSERT_EQ(strokes->size(), c.strokes);
    for (const auto& [stroke, place] : c.numberPlaces) {
      SCOPED_TRACE(testing::Message() << "stroke " << stroke + 1);
      ExpectNear((*strokes)[stroke].numberAt, place, "number's place");
    }
    for (const StrokePath& path : *strokes) EXPECT_FALSE(path.segments.empty());
  }
}

TEST(StrokeTableTest, IndexesTheSampleInCodePointOrder) {
  const StrokeTable table(SampleBytes());
  ASSERT_EQ(table.Size(), 7u);
  // Ascending code points: ! is 0x21, 。 0x3002, あ 0x3042, 一 0x4E00, 薇 0x8587, 薔 0x8594 and 鬱
  // 0x9B31. The constants kIchi and kUtsu further down are positions in this order.
  const std::u32string expected = U"!。あ一薇薔鬱";
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(table.CodePointAt(i), expected[i]) << i;
  // One past the last entry gives 0 and is not an error, so callers have to stop at Size().
  EXPECT_EQ(table.CodePointAt(7), 0u);
}

TEST(StrokeTableTest, FindsNothingForCharactersWithoutStrokes) {
  const StrokeTable table(SampleBytes());
  // The values just beside 一, 薔 and 鬱 would expose a search that settles for the nearest entry.
  // The rest lie outside the sample's range or are no characters at all: a surrogate, the first
  // value past Unicode and the largest 32-bit one.
  const char32_t missing[] = {U'\0', U' ', U'い', U'一' - 1, U'一' + 1, U'薔' + 1, U'鬱' + 1, U'\U00020BB7',
                              0xD800, 0x110000, 0xFFFFFFFF};
  for (const char32_t c : missing) {
    EXPECT_EQ(table.Find(c), std::nullopt) << static_cast<std::uint32_t>(c);
  }
}

TEST(StrokeTableTest, CarriesKanjiVGsCreditAndLicence) {
  const std::u16string attribution = StrokeTable(SampleBytes()).Attribution();
  for (const std::u16string_view part : {u"KanjiVG", u"Ulrich Apel", u"kanjivg.tagaini.net", u"CC BY-SA 3.0",
                                         u"http://creativecommons.org/licenses/by-sa/3.0/"}) {
    EXPECT_NE(attribution.find(part), std::u16string::npos);
  }
}

TEST(StrokeTableTest, WithoutAFileAndMovedFromFindNothing) {
  EXPECT_EQ(StrokeTable().State(), KanjiDataState::kMissing);
  EXPECT_EQ(StrokeTable().Find(U'一'), std::nullopt);
  StrokeTable from(SampleBytes());
  const StrokeTable to(std::move(from));
  EXPECT_EQ(to.Find(U'鬱')->size(), 29u);
  // Moving leaves the source as a table without a file, kMissing like a default-made one, and not
  // as a damaged one.
  EXPECT_EQ(from.State(), KanjiDataState::kMissing);  // NOLINT: the moved-from state on purpose
  EXPECT_EQ(from.Find(U'鬱'), std::nullopt);
}

// ---------------------------------------------------------------- damaged files

// Bytes another object keeps (as a mapped file's view is), counting whether
// they are still kept.
class CountedBytes : public core::BytesKeeper {
 public:
  // The counter belongs to the test and is held by reference, so it can still be read once this
  // object is gone. The bytes are only viewed, so their owner has to outlive the object.
  CountedBytes(std::string_view bytes, int& alive) : bytes_(bytes), alive_(alive) { ++alive_; }
  ~CountedBytes() override { --alive_; }
  std::string_view Bytes() const override { return bytes_; }

 private:
  std::string_view bytes_;
  int& alive_;
};

// Found damaged in use (a play refused), a table is marked, not replaced:
// from then on it answers nothing, as a damaged file does, but it keeps its
// bytes until it goes, for a reader on another thread that is reading them
// at that moment. A moved table carries its mark.
TEST(StrokeTableTest, AMarkedTableAnswersNothingAndKeepsItsBytesUntilItGoes) {
  int alive = 0;
  {
    // The table takes over the keeper, so the count follows the table's own lifetime. The inner
    // block ends the life of both this table and the one moved from it before the count is
    // expected to be 0.
    StrokeTable table(core::FileBytes(std::make_unique<CountedBytes>(SampleBytes(), alive)));
    ASSERT_EQ(table.State(), KanjiDataState::kOk);
    ASSERT_TRUE(table.Find(U'鬱'));
    table.MarkDamaged();
    EXPECT_EQ(table.State(), KanjiDataState::kDamaged);
    EXPECT_FALSE(table.Ok());
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.CodePointAt(0), 0u);
    EXPECT_EQ(table.Find(U'鬱'), std::nullopt);
    EXPECT_TRUE(table.Attribution().empty());
    EXPECT_EQ(alive, 1) << "the bytes are kept while the table is";
    StrokeTable moved(std::move(table));
    EXPECT_EQ(moved.State(), KanjiDataState::kDamaged);
    EXPECT_EQ(moved.Find(U'鬱'), std::nullopt);
    // The mark travels with the bytes: the new table is kDamaged, while the old one has nothing
    // left and reports kMissing. The count of 1 below shows that the keeper was handed on and not
    // released.
    EXPECT_EQ(table.State(), KanjiDataState::kMissing);  // NOLINT: the moved-from state on purpose
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0) << "and let go with it";
}

// The pad's references are made on a thread of their own, which reads the
// table while the display may mark it: every answer that thread gets is
// whole (as an unmarked table gives it) or nothing, nothing after the first
// nothing, and no byte it reads has been let go (the sanitizers watch every
// read). Marked at moments spread over the reading.
TEST(StrokeFullTableTest, AReaderOnAnotherThreadReadsOnWhileTheTableIsMarked) {
  const std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_STROKES_FULL);
  ASSERT_TRUE(bytes) << "the build did not leave " << MIHARUKA_STROKES_FULL;
  // This table is never marked, so it goes on supplying the code points and the expected strokes
  // after the other one has stopped answering.
  const StrokeTable reference(*bytes);
  ASSERT_EQ(reference.State(), KanjiDataState::kOk);
  const std::size_t count = reference.Size();
  // With 0 the mark may fall before the reader's first character; with count − 1 it may fall at
  // the very end. The values between put it early and a third of the way through.
  for (const std::size_t markAfter : {std::size_t{0}, std::size_t{1}, std::size_t{40}, count / 3, count - 1}) {
    SCOPED_TRACE(testing::Message() << "marked after " << markAfter << " characters");
    StrokeTable table(*bytes);
    std::atomic<std::size_t> read{0};
    // Plain counters are enough: only the reader writes them while it runs, and the test looks at
    // them after join(), which makes those writes visible.
    std::size_t whole = 0, wrong = 0, wholeAfterNothing = 0;
    std::thread reader([&] {
      bool nothingYet = false;
      for (std::size_t i = 0; i < count; ++i) {
        // Taken from the reference because a marked table answers 0 for every position.
        const char32_t c = reference.CodePointAt(i);
        const std::optional<std::vector<StrokePath>> found = table.Find(c);
        if (found) {
          ++whole;
          if (*found != *reference.Find(c)) ++wrong;
          if (nothingYet) ++wholeAfterNothing;
        } else {
          nothingYet = true;
        }
        // Stored whether or not strokes were found, so the waiting loop below is sure to end. It
        // counts finished characters: with markAfter at 1, character 0 has been read when the mark
        // is set. The release pairs with the acquire in that loop.
        read.store(i + 1, std::memory_order_release);
      }
    });
    while (read.load(std::memory_order_acquire) < markAfter) std::this_thread::yield();
    table.MarkDamaged();
    reader.join();
    // A lower bound, since the reader keeps going between the moment the count is seen and the
    // moment the mark is set.
    EXPECT_GE(whole, markAfter) << "what was read before the mark was read whole";
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(wholeAfterNothing, 0u);
    EXPECT_EQ(table.Find(U'鬱'), std::nullopt);
  }
}

// Finds the parts of a stroke file: header, attribution, index, records, in that order. The sizes
// are taken from the header unchecked, so it has to be built from the undamaged sample, before a
// row changes anything.
struct Layout {
  explicit Layout(const std::string& bytes)
      : entries(U32At(bytes, strokedat::kEntryCountAt)),
        index(strokedat::kHeaderSize + U32At(bytes, strokedat::kAttributionSizeAt)),
        records(index + entries * strokedat::kIndexEntrySize),
        recordsSize(U32At(bytes, strokedat::kRecordsSizeAt)) {}
  std::size_t EntryAt(std::size_t entry) const { return index + entry * strokedat::kIndexEntrySize; }
  // An index entry holds the code point in its first four bytes and the record's offset in the
  // next four. That offset counts from the start of the records, not of the file.
  std::size_t RecordOf(const std::string& bytes, std::size_t entry) const { return records + U32At(bytes, EntryAt(entry) + 4); }
  // The declaration order matters: members are initialised in this order, and records is computed
  // from index and entries.
  std::size_t entries, index, records, recordsSize;
};

constexpr std::size_t kIchi = 3;  // 一: one stroke, its start (11, 54.25) as B0 01 E4 06
constexpr std::size_t kUtsu = 6;  // 鬱, the last record

TEST(StrokeTableTest, ADamagedFileIsReportedAndAnswersNothing) {
  using strokedat::kHeaderSize;
  const struct {
    const char* label;
    std::function<void(std::string&, const Layout&)> damage;
  } cases[] = {
      {"empty", [](std::string& b, const Layout&) { b.clear(); }},
      {"header cut", [](std::string& b, const Layout&) { b.resize(kHeaderSize - 1); }},
      {"header alone", [](std::string& b, const Layout&) { b.resize(kHeaderSize); }},
      {"one byte too many", [](std::string& b, const Layout&) { b.push_back('\0'); }},
      {"bad magic", [](std::string& b, const Layout&) { b[7] = 'X'; }},
      {"the kanji table's magic", [](std::string& b, const Layout&) { b.replace(0, 8, core::kanjidat::kMagic); }},
      {"another version", [](std::string& b, const Layout&) { PutU32(b, strokedat::kVersionAt, strokedat::kVersion + 1); }},
      {"entry count one more", [](std::string& b, const Layout& l) { PutU32(b, strokedat::kEntryCountAt, static_cast<std::uint32_t>(l.entries + 1)); }},
      {"entry count one fewer, records one entry larger",
       [](std::string& b, const Layout& l) {
         // One entry fewer shortens the index by exactly what the next line adds to the records,
         // so the file's total length still adds up. A comparison of sizes alone would not notice
         // this damage.
         PutU32(b, strokedat::kEntryCountAt, static_cast<std::uint32_t>(l.entries - 1));
         PutU32(b, strokedat::kRecordsSizeAt, static_cast<std::uint32_t>(l.recordsSize + strokedat::kIndexEntrySize));
       }},
      {"entry count that overflows 32 bits times eight", [](std::string& b, const Layout&) { PutU32(b, strokedat::kEntryCountAt, 0x20000001); }},
      {"attribution size the largest", [](std::string& b, const Layout&) { PutU32(b, strokedat::kAttributionSizeAt, 0xFFFFFFFF); }},
      {"records size the largest", [](std::string& b, const Layout&) { PutU32(b, strokedat::kRecordsSizeAt, 0xFFFFFFFF); }},
      {"attribution not UTF-8", [](std::string& b, const Layout&) { b[kHeaderSize] = '\xFF'; }},
      {"index out of order",
       [](std::string& b, const Layout& l) {
         // Only the code points change places; the record offsets stay, so the order of the
         // characters is the one thing wrong. The first value is saved because the next line
         // overwrites it.
         const std::uint32_t first = U32At(b, l.EntryAt(0));
         PutU32(b, l.EntryAt(0), U32At(b, l.EntryAt(1)));
         PutU32(b, l.EntryAt(1), first);
       }},
      {"one code point twice", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(1), U32At(b, l.EntryAt(0))); }},
      {"code point a surrogate, order kept", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(kUtsu - 1), 0xD800); }},
      {"code point beyond U+10FFFF", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(kUtsu), 0x110000); }},
      {"first record not at the start", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(0) + 4, 1); }},
      {"a record not where the one before ends",
       [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(kIchi) + 4, U32At(b, l.EntryAt(kIchi) + 4) + 1); }},
      {"a record offset the largest", [](std::string& b, const Layout& l) { PutU32(b, l.EntryAt(kUtsu) + 4, 0xFFFFFFFF); }},
      {"no stroke", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kIchi)] = '\0'; }},
      {"one stroke more than written", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kIchi)] = 2; }},
      {"one stroke fewer than written", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kUtsu)] = 28; }},
      {"a stroke without segments", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kIchi) + 1] = '\0'; }},
      {"a number of four bytes",
       [](std::string& b, const Layout& l) { b.replace(l.RecordOf(b, kIchi) + 2, 3, "\xB0\x81\xE4"); }},
      {"a point right of the limit", [](std::string& b, const Layout& l) { b[l.RecordOf(b, kIchi) + 3] = 0x7F; }},
      {"a point left of the limit",
       [](std::string& b, const Layout& l) { b.replace(l.RecordOf(b, kIchi) + 2, 2, "\xB1\x7F"); }},
      {"a number cut by the end of the records", [](std::string& b, const Layout&) { b.back() = '\x80'; }},
      {"last record cut, sizes to match",
       [](std::string& b, const Layout& l) {
         // The header is lowered along with the bytes, so the sizes agree and the fault shows only
         // in the last record, which now ends too soon.
         b.pop_back();
         PutU32(b, strokedat::kRecordsSizeAt, static_cast<std::uint32_t>(l.recordsSize - 1));
       }},
      {"a byte after the last record, sizes to match",
       [](std::string& b, const Layout& l) {
         // The sizes agree here too, but the added byte belongs to no record.
         b.push_back('\0');
         PutU32(b, strokedat::kRecordsSizeAt, static_cast<std::uint32_t>(l.recordsSize + 1));
       }},
  };
  const std::string& sample = SampleBytes();
  // If the sample itself were damaged, each row would seem to pass whatever its change did.
  ASSERT_EQ(StrokeTable(sample).State(), KanjiDataState::kOk);
  const Layout layout(sample);
  // The cases assume the sample's shape.
  ASSERT_EQ(layout.entries, 7u);
  // One stroke, three segments, then the start point, seven bits to a byte with the lowest first.
  // B0 01 is 48 + 1 × 128 = 176, and half of that, 88 eighths, is 11; E4 06 is 100 + 6 × 128 =
  // 868, half is 434, and that is 54.25. Several rows write at fixed places in these bytes.
  ASSERT_EQ(sample.substr(layout.RecordOf(sample, kIchi), 6), std::string("\x01\x03\xB0\x01\xE4\x06", 6));
  ASSERT_EQ(sample[layout.RecordOf(sample, kUtsu)], 29);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string bytes = sample;
    c.damage(bytes, layout);
    // Catches a row whose change happens to write what was already there and so would test
    // nothing.
    ASSERT_NE(bytes, sample);
    const StrokeTable table(bytes);
    EXPECT_EQ(table.State(), KanjiDataState::kDamaged);
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.CodePointAt(0), 0u);
    EXPECT_EQ(table.Find(U'鬱'), std::nullopt);
    // Some rows harm only one record or the header, yet both characters must be gone: a file is
    // refused as a whole, not record by record.
    EXPECT_EQ(table.Find(U'一'), std::nullopt);
    EXPECT_TRUE(table.Attribution().empty());
  }
}

TEST(StrokeTableTest, EveryCutOfTheFileIsDamaged) {
  const std::string& sample = SampleBytes();
  // Starts with no bytes at all, which counts as damaged and not as missing, and stops one byte
  // short of the whole file.
  for (std::size_t size = 0; size < sample.size(); ++size) {
    EXPECT_EQ(StrokeTable(sample.substr(0, size)).State(), KanjiDataState::kDamaged) << size;
  }
}

// ---------------------------------------------------------------- the shipped file

TEST(StrokeFullTableTest, TheCompiledKanjiVG) {
  const std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_STROKES_FULL);
  ASSERT_TRUE(bytes) << "the build did not leave " << MIHARUKA_STROKES_FULL;
  // The program holds the whole file while it plays.
  EXPECT_LE(bytes->size(), 2u * 1024u * 1024u);

  const StrokeTable table(*bytes);
  ASSERT_EQ(table.State(), KanjiDataState::kOk);
  EXPECT_EQ(table.Size(), 6703u);
  std::size_t strokes = 0;
  for (std::size_t i = 0; i < table.Size(); ++i) {
    // Each code point the index lists is looked up again through Find, so an entry that can be
    // listed but not found fails here.
    const std::optional<std::vector<StrokePath>> paths = table.Find(table.CodePointAt(i));
    ASSERT_TRUE(paths) << static_cast<std::uint32_t>(table.CodePointAt(i));
    strokes += paths->size();
  }
  EXPECT_EQ(strokes, 79921u);  // as the archive's README counts them
  EXPECT_EQ(table.Find(U'鬱')->size(), 29u);
  EXPECT_EQ(table.Find(U'薔')->size() + table.Find(U'薇')->size(), 32u);
  // The sample and the whole file agree on what they share.
  const StrokeTable sample(SampleBytes());
  for (std::size_t i = 0; i < sample.Size(); ++i) {
    // Compared exactly, without the rounding tolerance, because both sides have already been read
    // from compiled files.
    EXPECT_EQ(table.Find(sample.CodePointAt(i)), sample.Find(sample.CodePointAt(i))) << static_cast<std::uint32_t>(sample.CodePointAt(i));
  }
}

}  // namespace
