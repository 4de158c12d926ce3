/*
 * Looks up facts about a kanji in a binary table and lays them out as one line of text.
 * Constructing a KanjiTable checks the index and each record once and settles whether the table
 * can be used; lookups test that result first. ReadRecord decodes a record into counts and
 * offsets, both for that check and for Find, which then converts the strings to UTF-16.
 * FormatKanjiLine builds the line from a code point and whatever facts were found, while
 * PickCharacters chooses which characters of a text are worth describing.
 */
#include "core/kanji_info.h"

#include "core/data_bytes.h"

#include <algorithm>
#include <utility>

namespace core {
namespace {

using namespace kanjidat;
// The header ReadDataLayout reads.
static_assert(kHeaderSize == kFormat.HeaderSize() && kPoolSizeAt == kHeaderSize - 4);

bool IsKnownGrade(unsigned grade) {
  return grade == kNoGrade || (grade >= 1 && grade <= kLastSchoolGrade) || grade == kJouyouGrade ||
         grade == kJinmeiyouGrade || grade == kJinmeiyouVariantGrade;
}

void AppendNumber(std::u16string& text, unsigned value) {
  // Ten places hold the largest 32-bit value, 4294967295. The digits are stored lowest first and
  // appended in reverse.
  char16_t digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) text.push_back(digits[--count]);
}

// Writes the leading blank only when something follows it, so an empty list, or a count of 0,
// leaves no stray space in the line. A count beyond the list's size means all of it.
void AppendJoined(std::u16string& line, const std::vector<std::u16string>& parts, std::size_t count,
                  std::u16string_view separator) {
  count = std::min(count, parts.size());
  if (count == 0) return;
  line.push_back(u' ');
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line.append(separator);
    line.append(parts[i]);
  }
}

// An empty result tells FormatKanjiLine to leave the field out. School grades count from 1 but
// their labels from 0, hence the subtraction; the two jinmeiyou grades share one label.
std::u16string_view GradeLabel(int grade, const KanjiLineLabels& labels) {
  if (grade >= 1 && grade <= kLastSchoolGrade) return labels.schoolGrades[static_cast<std::size_t>(grade - 1)];
  if (grade == kJouyouGrade) return labels.jouyou;
  if (grade == kJinmeiyouGrade || grade == kJinmeiyouVariantGrade) return labels.jinmeiyou;
  return {};
}

// Characters that show nothing of their own in the strip: blanks (the
// ideographic space among them), line breaks and other controls, and the
// invisible format characters that ride along with text pasted from
// elsewhere - zero-width spaces and joiners, direction marks, the byte-order
// mark, variation selectors (an ideographic variation sequence such as
// 葛 + U+E0100 is one kanji to the reader, described by its base).
bool ShowsNothing(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0xA0)) return true;
  switch (c) {
    case 0x0020: case 0x00AD: case 0x1680: case 0x180E: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      break;
  }
  return (c >= 0x180B && c <= 0x180D) || (c >= 0x2000 && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE0FFF);
}

}  // namespace

// Where the parts of one entry lie, as counts and offsets without the strings themselves, so
// checking the whole table copies no text.
struct KanjiTable::Record {
  unsigned grade = 0;
  unsigned jlpt = 0;
  unsigned freq = 0;
  std::size_t strokesAt = 0;  // offsets into the file
  std::size_t strokeCounts = 0;
  // The string references, four bytes each and back to back: on readings, then kun readings, then
  // meanings.
  std::size_t referencesAt = 0;
  std::size_t onCount = 0;
  std::size_t kunCount = 0;
  std::size_t meaningCount = 0;
};

// Validate relies on the layout, so it runs only when the base class has accepted the file.
KanjiTable::KanjiTable(FileBytes bytes) : DataFile(std::move(bytes), kFormat) { Settle(Ok() && Validate()); }

bool KanjiTable::Validate() const {
  if (!PoolIsUtf8Strings()) return false;
  char32_t previous = 0;
  for (std::size_t i = 0; i < Layout().entryCount; ++i) {
    const std::uint32_t codePoint = IndexField(i, 0);
    // Code points must rise strictly: Find's binary search depends on the order, and no kanji can
    // then have two entries. The first entry has no predecessor to compare with.
    if (!IsScalarValue(codePoint) || (i > 0 && codePoint <= previous)) return false;
    previous = codePoint;
    Record record;
    if (!ReadRecord(i, record)) return false;
  }
  return true;
}

// Reads and checks one entry's record: it lies inside the records, its grade
// is one KANJIDIC2 defines, its stroke counts are from 1 up, and each string
// offset points at the start of a string in the pool.
bool KanjiTable::ReadRecord(std::size_t indexPosition, Record& record) const {
  const std::string_view bytes = Bytes();
  if (indexPosition >= Layout().entryCount) return false;
  const std::uint32_t offset = IndexField(indexPosition, 1);
  const std::string_view records = Records();
  // The first test keeps the subtraction from wrapping below zero. Comparing the bytes left,
  // instead of adding to the offset, avoids a sum that could overflow.
  if (offset > records.size() || records.size() - offset < kRecordFixedSize) return false;

  record.grade = ByteAt(records, offset + kGradeAt);
  record.jlpt = ByteAt(records, offset + kJlptAt);
  // Low byte first: the bytes 2C 01 give 300.
  record.freq = ByteAt(records, offset + kFreqAt) | ByteAt(records, offset + kFreqAt + 1) << 8;
  record.strokeCounts = ByteAt(records, offset + kStrokeCountsAt);
  record.onCount = ByteAt(records, offset + kStrokeCountsAt + 1);
  record.kunCount = ByteAt(records, offset + kStrokeCountsAt + 2);
  record.meaningCount = ByteAt(records, offset + kStrokeCountsAt + 3);
  // At least one stroke count is required because Find reads the first one without asking.
  if (!IsKnownGrade(record.grade) || record.jlpt > kLowestJlpt || record.strokeCounts == 0) return false;

  const std::size_t references = record.onCount + record.kunCount + record.meaningCount;
  // With 2 stroke counts, 1 on reading, 2 kun readings and 3 meanings, the record takes 2 + 4 * 6
  // = 26 bytes after its fixed part.
  const std::size_t size = kRecordFixedSize + record.strokeCounts + 4 * references;
  if (records.size() - offset < size) return false;
  record.strokesAt = Layout().recordsOffset + offset + kRecordFixedSize;
  record.referencesAt = record.strokesAt + record.strokeCounts;

  for (std::size_t k = 0; k < record.strokeCounts; ++k) {
    if (ByteAt(bytes, record.strokesAt + k) == 0) return false;
  }
  for (std::size_t k = 0; k < references; ++k) {
    std::uint32_t reference = 0;
    // The size test above already covers these four bytes.
    ReadU32(bytes, record.referencesAt + 4 * k, reference);
    if (!PoolStringStart(reference)) return false;
  }
  return true;
}

char32_t KanjiTable::CodePointAt(std::size_t index) const {
  // The index must lie below the entry count; a table that failed its checks gives 0.
  return Ok() ? IndexField(index, 0) : 0;
}

KanjiRanks KanjiTable::RanksAt(std::size_t index) const {
  KanjiRanks ranks;
  if (!Ok() || index >= Layout().entryCount) return ranks;
  // Checked when the table was made: the fixed part lies inside the records.
  const std::string_view bytes = Bytes();
  // Reads the fixed fields directly instead of through ReadRecord, which would check all the
  // entry's strings again on each call.
  const std::size_t at = Layout().recordsOffset + IndexField(index, 1);
  ranks.grade = static_cast<int>(ByteAt(bytes, at + kGradeAt));
  ranks.jlpt = static_cast<int>(ByteAt(bytes, at + kJlptAt));
  ranks.freq = static_cast<int>(ByteAt(bytes, at + kFreqAt) | ByteAt(bytes, at + kFreqAt + 1) << 8);
  return ranks;
}

std::optional<KanjiFacts> KanjiTable::Find(char32_t codePoint) const {
  if (!Ok()) return std::nullopt;
  // The search gives the first entry not below the code point, which may be the end or a different
  // kanji, so both are tested before the record is read.
  const std::size_t low = LowerBound(Layout().entryCount, [this](std::size_t i) { return CodePointAt(i); }, codePoint);
  Record record;
  if (low == Layout().entryCount || CodePointAt(low) != codePoint || !ReadRecord(low, record)) return std::nullopt;

  KanjiFacts facts;
  facts.codePoint = codePoint;
  facts.grade = static_cast<int>(record.grade);
  facts.jlpt = static_cast<int>(record.jlpt);
  facts.freq = static_cast<int>(record.freq);
  const std::string_view bytes = Bytes();
  // The first count is the accepted one and the rest are miscounts: bytes 12, 13, 11 give 12
  // strokes, with 13 and 11 as miscounts.
  facts.strokeCount = static_cast<int>(ByteAt(bytes, record.strokesAt));
  for (std::size_t k = 1; k < record.strokeCounts; ++k) {
    facts.miscounts.push_back(static_cast<int>(ByteAt(bytes, record.strokesAt + k)));
  }
  // Shared by the three readStrings calls, each going on where the last one stopped, so they must
  // keep the record's order. With 2 on and 3 kun readings, the meanings begin 20 bytes in.
  std::size_t at = record.referencesAt;
  const auto readStrings = [&](std::size_t count, std::vector<std::u16string>& strings) {
    strings.reserve(count);
    for (std::size_t k = 0; k < count; ++k, at += 4) {
      std::uint32_t reference = 0;
      ReadU32(bytes, at, reference);
      strings.push_back(CheckedUtf8ToUtf16(PoolString(reference)));
    }
  };
  readStrings(record.onCount, facts.onReadings);
  readStrings(record.kunCount, facts.kunReadings);
  readStrings(record.meaningCount, facts.meanings);
  return facts;
}

std::u16string CodePointText(char32_t codePoint) {
  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text = u"U+";
  // Leading zeros are dropped only down to bit 12, so at least four digits remain: 0x41 gives
  // U+0041 and 0x20B9F gives U+20B9F.
  int shift = 28;
  while (shift > 12 && (codePoint >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) text.push_back(kHex[(codePoint >> shift) & 0xF]);
  return text;
}

std::u16string FormatKanjiLine(char32_t codePoint, const std::optional<KanjiFacts>& facts,
                               const KanjiLineLabels& labels, std::size_t maxMeanings) {
  std::u16string line;
  // A value that is no character cannot be shown as itself; its code point
  // still can.
  if (IsScalarValue(codePoint)) {
    AppendCodePoint(line, codePoint);
    line.push_back(u' ');
  }
  line.append(CodePointText(codePoint));
  if (!facts) return line;

  line.push_back(u' ');
  // A negative count is raised to 0 first, as the conversion to unsigned would turn it into a huge
  // number.
  AppendNumber(line, static_cast<unsigned>(std::max(facts->strokeCount, 0)));
  line.append(labels.strokes);
  AppendJoined(line, facts->onReadings, facts->onReadings.size(), u"・");
  AppendJoined(line, facts->kunReadings, facts->kunReadings.size(), u"・");
  const std::u16string_view grade = GradeLabel(facts->grade, labels);
  if (!grade.empty()) {
    line.push_back(u' ');
    line.append(grade);
  }
  AppendJoined(line, facts->meanings, maxMeanings, u", ");
  return line;
}

// Gives up to `limit` different characters in order of first appearance; those skipped do not
// count towards the limit.
std::vector<char32_t> PickCharacters(std::u16string_view text, std::size_t limit) {
  std::vector<char32_t> picked;
  std::size_t i = 0;
  while (i < text.size() && picked.size() < limit) {
    char32_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
      // Joins a surrogate pair and steps past its second half: D842 DF9F gives 0x10000 + 0x10800 +
      // 0x39F = 0x20B9F.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      continue;  // half of a pair: no character to describe
    }
    if (ShowsNothing(c) || std::find(picked.begin(), picked.end(), c) != picked.end()) continue;
    picked.push_back(c);
  }
  return picked;
}

}  // namespace core
