// Feeds arbitrary bytes to the words.txt reader as if they were the file,
// then checks that what was read survives a save and a reload unchanged:
// a loaded word cannot hold CR, LF, U+2028 (they end it) or U+0000 (the text
// ends there), so the CR LF that the writer puts after each word is the only
// break the reader finds, and the FF FE mark sends it back through UTF-16LE,
// which keeps every code unit, lone surrogates included.
#include "core/words_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A stand-in for a double-byte code page such as Shift-JIS, deterministic
// and able to yield every code unit, so the no-mark path reaches U+2028,
// U+0000 and surrogates too: bytes below 80 stand for themselves, 80 hi lo
// for the unit hilo, and any other byte from 81 up leads a two-byte unit. A
// lead cut off by the end of the file becomes U+30FB, as a code page's
// replacement would.
std::u16string DoubleByteAnsi(std::string_view bytes) {
  const auto byteAt = [bytes](std::size_t index) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[index])); };
  std::u16string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = byteAt(i);
    if (lead < 0x80) {
      text.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    const std::size_t length = lead == 0x80 ? 3 : 2;
    if (bytes.size() - i < length) {
      text.push_back(u'\x30FB');
      break;
    }
    const unsigned high = lead == 0x80 ? byteAt(i + 1) : lead;
    text.push_back(static_cast<char16_t>(high << 8 | byteAt(i + length - 1)));
    i += length;
  }
  return text;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "words codec: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::u16string> words = core::LoadWords(bytes, DoubleByteAnsi);

  std::size_t expectedSize = 2;
  for (const std::u16string& word : words) {
    if (word.find_first_of(u"\r\n\u2028") != std::u16string::npos) Fail("a loaded word holds a line break");
    if (word.find(u'\0') != std::u16string::npos) Fail("a loaded word holds U+0000");
    expectedSize += 2 * (word.size() + 2);
  }

  const std::string saved = core::SaveWords(words);
  if (saved.size() != expectedSize || !saved.starts_with("\xFF\xFE")) Fail("saved bytes have the wrong layout");
  const std::vector<std::u16string> reloaded = core::LoadWords(saved, DoubleByteAnsi);
  if (reloaded != words) Fail("saving and reloading changed the word list");
  if (core::SaveWords(reloaded) != saved) Fail("saving the reloaded list gave other bytes");
  return 0;
}
