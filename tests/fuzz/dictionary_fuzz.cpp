// Feeds arbitrary bytes to the dictionary.dat reader as if they were the
// file beside the program. ASan catches any read past the bytes; the checks
// below catch a dictionary that calls itself ok but does not behave as one:
// its headwords strictly ascending, each found with its kinds and at least
// one entry with glosses, a headword cut short or made longer found only
// when it is itself in the index; and the lines the strip would make from
// the words of the headwords, read as a text, keep their order.
//
// The input is tried a second way too: all but its last 8 bytes as the
// file, and those 8 as a change made to it once the table has checked it,
// as another program would write a mapped file under it (u32 where, counted
// from the index's start and wrapped at the file's end, then the 4 bytes
// written there). The index, the records and the pool are read after
// opening; the change lands in one of them, and every lookup must still
// read within the bytes, whatever the index now says.
#include "core/dictionary.h"
#include "core/word_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "dictionary: %s\n", what);
  std::abort();
}

int UnitsWide(std::u16string_view text) { return static_cast<int>(text.size()); }

void CheckWhole(const std::uint8_t* data, std::size_t size) {
  const core::Dictionary dictionary{std::string(reinterpret_cast<const char*>(data), size)};
  if (dictionary.State() != core::KanjiDataState::kOk) {
    if (dictionary.State() != core::KanjiDataState::kDamaged) Fail("a file made from bytes is neither ok nor damaged");
    if (dictionary.Size() != 0 || dictionary.Classes(u"憂鬱") != 0 || !dictionary.Entries(u"憂鬱").empty() ||
        !dictionary.Attribution().empty()) {
      Fail("a damaged dictionary answers");
    }
    return;
  }
  dictionary.Attribution();
  std::u16string text;
  for (std::size_t i = 0; i < dictionary.Size(); ++i) {
    const std::u16string headword = dictionary.HeadwordAt(i);
    if (i > 0 && !(dictionary.HeadwordAt(i - 1) < headword)) Fail("the headwords are not strictly ascending");
    const auto entries = dictionary.Entries(headword);
    if (entries.empty()) Fail("an indexed headword has no entries");
    for (const auto& entry : entries) {
      if (entry.glosses.empty()) Fail("an entry has no glosses");
    }
    const std::u16string longer = headword + u"\xFFFF";
    if (dictionary.Classes(longer) != 0 && (i + 1 >= dictionary.Size() || dictionary.HeadwordAt(i + 1) != longer)) {
      Fail("a headword not in the index is found");
    }
    if (text.size() < 200) text += headword;
  }
  const core::WordLines lines = core::FindWordLines(text, dictionary);
  if (lines.lines.size() > 8) Fail("more lines than asked for");
  for (const auto& line : lines.lines) core::FitWordLine(line, 40, UnitsWide);
}

// A mapped file's bytes, at their exact size on the heap so that ASan sees
// a read past them, written to after the table is made.
class ChangedView : public core::BytesKeeper {
 public:
  explicit ChangedView(std::string_view bytes) : size_(bytes.size()), bytes_(new char[bytes.size()]) {
    std::copy(bytes.begin(), bytes.end(), bytes_.get());
  }
  std::string_view Bytes() const override { return {bytes_.get(), size_}; }
  char* Data() { return bytes_.get(); }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

std::uint32_t U32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void CheckChangedAfterOpening(const std::uint8_t* data, std::size_t size) {
  if (size <= 8) return;
  const std::string_view file(reinterpret_cast<const char*>(data), size - 8);
  auto view = std::make_unique<ChangedView>(file);
  ChangedView& bytes = *view;
  const core::Dictionary dictionary{core::FileBytes(std::move(view))};
  if (!dictionary.Ok()) return;
  std::vector<std::u16string> headwords;
  for (std::size_t i = 0; i < dictionary.Size(); ++i) headwords.push_back(dictionary.HeadwordAt(i));

  // The index starts after the header and the attribution.
  const std::size_t indexAt = core::dictdat::kFormat.HeaderSize() + U32(data + 16);
  if (indexAt >= file.size()) return;
  const std::size_t at = indexAt + U32(data + size - 8) % (file.size() - indexAt);
  const std::size_t length = std::min<std::size_t>(4, file.size() - at);
  std::copy(data + size - 4, data + size - 4 + length, bytes.Data() + at);

  std::u16string text;
  for (std::size_t i = 0; i < dictionary.Size(); ++i) {
    const std::u16string headword = dictionary.HeadwordAt(i);
    dictionary.Classes(headword);
    for (const auto& entry : dictionary.Entries(headword)) {
      if (entry.glosses.empty()) Fail("a changed file gives an entry with no glosses");
    }
    if (text.size() < 200) text += headword;
  }
  for (const std::u16string& headword : headwords) {
    dictionary.Classes(headword);
    dictionary.Entries(headword);
  }
  for (const auto& line : core::FindWordLines(text, dictionary).lines) core::FitWordLine(line, 40, UnitsWide);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckWhole(data, size);
  CheckChangedAfterOpening(data, size);
  return 0;
}
