/*
 * Looks up headwords in a sorted, packed dictionary file whose records section holds three tables
 * (kind sets, word offsets, glosses) and then the records. The constructor checks all of it once,
 * and the offsets found then serve every later question. A lookup goes from Find's binary search
 * through RecordOf, which walks the record again, to Classes or Entries; Entries has Glosses
 * expand the packed text with words from the string pool. Offsets kept in members and in the index
 * count from the start of the records section.
 */
#include "core/dictionary.h"

#include <algorithm>
#include <utility>

#include "core/data_bytes.h"

namespace core {
namespace {

using namespace dictdat;

// Little-endian and free of alignment; a byte past the end reads as 0.
char16_t UnitAt(std::string_view bytes, std::size_t at) {
  return static_cast<char16_t>(ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8);
}

std::u16string UnitsAt(std::string_view bytes, std::size_t at, std::size_t count) {
  std::u16string text(count, u'\0');
  for (std::size_t k = 0; k < count; ++k) text[k] = UnitAt(bytes, at + 2 * k);
  return text;
}

std::size_t U24At(std::string_view bytes, std::size_t at) {
  return ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8 | ByteAt(bytes, at + 2) << 16;
}

// Reads a u32 count of u32 values at `at` of `records`; gives where the
// values start and moves `at` past them.
bool ReadTable(std::string_view records, std::size_t& at, std::size_t& count, std::size_t& valuesAt,
               std::size_t valueSize) {
  std::uint32_t stored = 0;
  if (!ReadU32(records, at, stored)) return false;
  at += 4;
  // Dividing the bytes left avoids a product that could overflow: with 10 bytes left and 4-byte
  // values, a count of 2 passes and 3 is refused.
  if (stored > (records.size() - at) / valueSize) return false;
  count = stored;
  valuesAt = at;
  at += count * valueSize;
  return true;
}

}  // namespace

// The base reads the header first. Validate runs only when that was sound, and Settle drops the
// layout and the bytes if either check failed.
Dictionary::Dictionary(FileBytes bytes) : DataFile(std::move(bytes), kFormat) { Settle(Ok() && Validate()); }

// The order matters: word offsets are checked against the pool, glosses against the word count,
// and WalkRecord needs the kind count and the glosses area already set.
bool Dictionary::Validate() {
  if (!PoolIsUtf8Strings()) return false;
  const std::string_view records = Records();
  std::size_t at = 0;
  if (!ReadTable(records, at, kindCount_, kindsAt_, 4) || kindCount_ > kMaxKindSets) return false;
  // A word's number is two bytes in the glosses, a lead from the word range and a second byte of 1
  // to 255, so each lead can name 255 words.
  if (!ReadTable(records, at, wordCount_, wordsAt_, 4) || wordCount_ > (kLastWordByte - kFirstWordByte + 1) * 255) {
    return false;
  }
  if (!ReadTable(records, at, glossesSize_, glossesAt_, 1)) return false;
  headsAt_ = at;
  for (std::size_t w = 0; w < wordCount_; ++w) {
    std::uint32_t offset = 0;
    ReadU32(records, wordsAt_ + 4 * w, offset);
    if (!PoolStringStart(offset)) return false;
  }
  if (!ValidateGlosses()) return false;

  std::size_t expectedAt = headsAt_;
  for (std::size_t i = 0; i < Layout().entryCount; ++i) {
    // Records must follow each other in index order with no gap or overlap: each begins exactly
    // where the walk of the one before ended.
    if (IndexField(i, 0) != expectedAt) return false;
    const std::optional<std::size_t> end = WalkRecord(expectedAt);
    if (!end) return false;
    // Strictly ascending: the binary search finds the one record there is.
    if (i > 0) {
      const std::size_t length = ByteAt(records, expectedAt + 1);
      const std::u16string headword = UnitsAt(records, expectedAt + 2, length);
      // Compares the previous record with this headword; 0 would be a duplicate and 1 a wrong
      // order.
      if (CompareHeadword(i - 1, headword) >= 0) return false;
    }
    expectedAt = *end;
  }
  // No bytes may be left over. Without entries, the section must end right after the glosses.
  return expectedAt == records.size();
}

bool Dictionary::ValidateGlosses() const {
  const std::string_view glosses = Records().substr(glossesAt_, glossesSize_);
  if (glosses.empty()) return true;
  // The last NUL gives every entry's glosses an end inside the area.
  if (glosses.back() != '\0') return false;
  std::size_t i = 0;
  while (i < glosses.size()) {
    const unsigned lead = ByteAt(glosses, i);
    if (lead >= kFirstWordByte && lead <= kLastWordByte) {
      if (i + 1 >= glosses.size()) return false;
      const unsigned next = ByteAt(glosses, i + 1);
      // The second byte is never 0, which keeps NUL free as the end mark. The second lead of the
      // range with a next byte of 3 is word 255 + 2 = 257, so at least 258 words must exist.
      if (next == 0 || (lead - kFirstWordByte) * 255 + (next - 1) >= wordCount_) return false;
      i += 2;
      continue;
    }
    // One UTF-8 character (a NUL ends an entry's glosses).
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The length is only guessed from the lead; the strict decoder then refuses a stray
    // continuation byte, a bad lead or a slice that is not one whole character.
    if (glosses.size() - i < length || !DecodeStrictUtf8(glosses.substr(i, length), nullptr)) return false;
    i += length;
  }
  return true;
}

// Steps over one record and returns where it ends, or nothing when it does not hold together. A
// record is a kind set byte, the headword's length and units, an entry count, then for each entry
// a flag byte, the reading's length and units, and a 3-byte glosses offset.
std::optional<std::size_t> Dictionary::WalkRecord(std::size_t at) const {
  const std::string_view records = Records();
  if (at > records.size() || records.size() - at < 3) return std::nullopt;
  const std::size_t kindSet = ByteAt(records, at);
  const std::size_t length = ByteAt(records, at + 1);
  if (kindSet >= kindCount_ || length == 0) return std::nullopt;
  at += 2;
  // Two bytes a unit and one more for the entry count: a headword of 2 units needs 5 bytes here.
  if (records.size() - at < 2 * length + 1) return std::nullopt;
  at += 2 * length;
  const std::size_t entries = ByteAt(records, at++);
  if (entries == 0) return std::nullopt;
  const std::string_view glosses = records.substr(glossesAt_, glossesSize_);
  for (std::size_t e = 0; e < entries; ++e) {
    if (records.size() - at < 2) return std::nullopt;
    const std::size_t readingLength = ByteAt(records, at + 1);
    at += 2;
    // The 3 bytes are the glosses offset. A reading may be empty, unlike a headword.
    if (records.size() - at < 2 * readingLength + 3) return std::nullopt;
    at += 2 * readingLength;
    const std::size_t glossesOffset = U24At(records, at);
    at += 3;
    // Glosses start at the area's start or after the NUL that ends others;
    // a NUL is never part of a word's number nor of a UTF-8 character.
    if (glossesOffset >= glosses.size() || (glossesOffset > 0 && glosses[glossesOffset - 1] != '\0')) {
      return std::nullopt;
    }
  }
  return at;
}

// Negative when the record's headword sorts before `text`. The order is by UTF-16 unit, not by
// code point, and a prefix comes first: a stored "ab" against "abc" gives -1. Validate and Find
// both rely on this one order, so a file must be sorted by it.
int Dictionary::CompareHeadword(std::size_t index, std::u16string_view text) const {
  const std::string_view records = Records();
  const std::size_t at = IndexField(index, 0);
  const std::size_t length = ByteAt(records, at + 1);
  const std::size_t common = std::min(length, text.size());
  for (std::size_t k = 0; k < common; ++k) {
    const char16_t unit = UnitAt(records, at + 2 + 2 * k);
    if (unit != text[k]) return unit < text[k] ? -1 : 1;
  }
  return length < text.size() ? -1 : length > text.size() ? 1 : 0;
}

std::size_t Dictionary::Find(std::u16string_view headword) const {
  const std::size_t count = Size();
  std::size_t low = 0, high = count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = CompareHeadword(middle, headword);
    if (order == 0) return middle;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // Not found is the count itself, one past the last index; RecordOf tests for it.
  return count;
}

std::u16string Dictionary::HeadwordAt(std::size_t index) const {
  if (index >= Size()) return {};
  const std::size_t at = IndexField(index, 0);
  return UnitsAt(Records(), at + 2, ByteAt(Records(), at + 1));
}

std::optional<std::size_t> Dictionary::RecordOf(std::u16string_view headword) const {
  const std::size_t index = Find(headword);
  if (index == Size()) return std::nullopt;
  // The file was checked whole when it was opened; a mapped file changed
  // since (it cannot be while the program holds it, but a file's bytes are
  // not ours to trust) gives a record that no longer holds together, which
  // answers nothing rather than lead the reads elsewhere.
  const std::size_t at = IndexField(index, 0);
  if (!WalkRecord(at)) return std::nullopt;
  return at;
}

std::uint32_t Dictionary::Classes(std::u16string_view headword) const {
  const std::optional<std::size_t> at = RecordOf(headword);
  if (!at) return 0;
  std::uint32_t kinds = 0;
  // The record's first byte picks a u32 from the table of kind sets, so records of the same kinds
  // share one value.
  ReadU32(Records(), kindsAt_ + 4 * ByteAt(Records(), *at), kinds);
  return kinds;
}

std::vector<DictionaryEntry> Dictionary::Entries(std::u16string_view headword) const {
  std::vector<DictionaryEntry> entries;
  const std::optional<std::size_t> record = RecordOf(headword);
  if (!record) return entries;
  const std::string_view records = Records();
  std::size_t at = *record;
  // Skips the kind set, the length and the headword: 2 + 2 * 3 = 8 bytes for three units.
  at += 2 + 2 * ByteAt(records, at + 1);
  const std::size_t count = ByteAt(records, at++);
  entries.reserve(count);
  for (std::size_t e = 0; e < count; ++e) {
    DictionaryEntry& entry = entries.emplace_back();
    entry.common = (ByteAt(records, at) & kCommon) != 0;
    entry.marked = (ByteAt(records, at) & kMarked) != 0;
    const std::size_t readingLength = ByteAt(records, at + 1);
    entry.reading = UnitsAt(records, at + 2, readingLength);
    // Moves in the same steps as WalkRecord; a change to the entry's form must be made in both.
    at += 2 + 2 * readingLength;
    entry.glosses = Glosses(U24At(records, at));
    at += 3;
  }
  return entries;
}

std::vector<std::u16string> Dictionary::Glosses(std::size_t at) const {
  const std::string_view glosses = Records().substr(glossesAt_, glossesSize_);
  // Starts with one open gloss, so the result is never empty; each slash closes one and opens the
  // next, and "a/b" gives two.
  std::vector<std::u16string> result(1);
  std::string utf8;
  const auto endGloss = [&] {
    // Text is gathered as UTF-8 across words and plain characters and converted once per gloss.
    DecodeStrictUtf8(utf8, &result.back());
    utf8.clear();
  };
  for (std::size_t i = at; i < glosses.size() && glosses[i] != '\0';) {
    const unsigned lead = ByteAt(glosses, i);
    if (lead >= kFirstWordByte && lead <= kLastWordByte) {
      std::uint32_t offset = 0;
      // The same numbering as in ValidateGlosses, where the 1 taken off makes up for second bytes
      // starting at 1.
      ReadU32(Records(), wordsAt_ + 4 * ((lead - kFirstWordByte) * 255 + ByteAt(glosses, i + 1) - 1), offset);
      // The word goes in whole: a slash inside it does not split the gloss, since only the packed
      // bytes are looked at.
      utf8.append(PoolString(offset));
      i += 2;
    } else if (lead == '/') {
      endGloss();
      result.emplace_back();
      ++i;
    } else {
      // A whole character: its continuation bytes are no word numbers.
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      utf8.append(glosses.substr(i, length));
      i += length;
    }
  }
  // The NUL ends the last gloss without a slash, so it is closed here.
  endGloss();
  return result;
}

}  // namespace core
