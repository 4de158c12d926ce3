// Arbitrary bytes in two roles. As a WM_COPYDATA block from any program on
// the desktop: an accepted block must be exactly the encoding of what it
// yields, so no other program can make the running copy read more than was
// checked. As UTF-16LE text on the clipboard or a command line: the display
// phrase must agree with the plain whole-text version, be its own phrase,
// and go through the hand-over message unchanged, so whatever the second
// copy was started with, the running copy takes it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/display_phrase.h"
#include "core/handover.h"
#include "oracles/naive_display_phrase.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "handover: %s\n", what);
  std::abort();
}

bool IsWellFormed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF)) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::optional<std::u16string> received = core::DecodeHandover(core::kHandoverTag, bytes);
  if (received) {
    if (!IsWellFormed(*received)) Fail("an accepted phrase holds U+0000 or half a pair");
    const std::optional<std::string> again = core::EncodeHandover(*received);
    if (!again || *again != bytes) Fail("an accepted block is not the encoding of its phrase");
  }
  if (core::DecodeHandover(core::kHandoverTag ^ 1, bytes)) Fail("a block with another tag was accepted");

  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i + 1]) << 8 |
                                    static_cast<unsigned char>(bytes[2 * i]));
  }
  const std::u16string phrase = core::DisplayPhrase(text);
  if (phrase != naive::DisplayPhrase(text)) Fail("the phrase differs from the whole-text version");
  if (core::DisplayPhrase(phrase) != phrase) Fail("the phrase of a phrase changed it");
  const std::optional<std::string> sent = core::EncodeHandover(phrase);
  if (!sent) Fail("a display phrase could not be sent");
  if (core::DecodeHandover(core::kHandoverTag, *sent) != phrase) Fail("a sent phrase arrived changed");
  return 0;
}
