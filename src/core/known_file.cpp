/*
 * Turns the bytes of a text file into lines and lines back into bytes, keeping the encoding the
 * file came in where that is possible. Reading picks a decoder by the leading mark, or by trying
 * UTF-8 and then the code page, and refuses the whole text if any part fails. Writing encodes the
 * lines, runs the result through the reader and keeps it only if the same lines come back;
 * otherwise it falls back to UTF-16LE. The encoding passes from a read to the next write through
 * the caller, and a write may change it.
 */
#include "core/known_file.h"

#include "core/data_bytes.h"
#include "core/words_codec.h"

namespace core {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::optional<std::u16string> DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Half a code unit is left over, so the text is not whole.
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned first = ByteAt(bytes, 2 * i);
    const unsigned second = ByteAt(bytes, 2 * i + 1);
    text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return text;
}

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  // Room enough: no UTF-8 sequence gives more UTF-16 units than it has bytes.
  text.reserve(bytes.size());
  if (!DecodeStrictUtf8(bytes, &text)) return std::nullopt;
  return text;
}

// Nothing for a lone surrogate, which UTF-8 cannot hold.
std::optional<std::string> EncodeUtf8(std::u16string_view text) {
  std::string bytes;
  // The upper bound: one unit takes at most three bytes, and a surrogate pair takes four for its
  // two units.
  bytes.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xE000) {
      const bool pair = c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
      if (!pair) return std::nullopt;
      // Joins the pair and steps past its second half: D842 DFB7 gives 0x10000 + 0x10800 + 0x3B7 =
      // U+20BB7.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | c >> 6));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // The shift binds tighter than the OR. U+9B31 gives E9 AC B1: its top 4 bits, then 6 and 6.
      bytes.push_back(static_cast<char>(0xE0 | c >> 12));
      bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | c >> 18));
      bytes.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

// Puts the mark in front where the encoding has one. Gives nothing for kUtf16Le, which
// WriteKnownFile hands to SaveWords instead of asking for it here.
std::optional<std::string> Encode(std::u16string_view text, KnownFileEncoding encoding, const ExactAnsiEncoder& ansi) {
  switch (encoding) {
    case KnownFileEncoding::kUtf16Be: {
      std::string bytes(kUtf16BeMark);
      for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
      }
      return bytes;
    }
    case KnownFileEncoding::kUtf8WithMark:
      if (auto bytes = EncodeUtf8(text)) return std::string(kUtf8Mark) + *bytes;
      return std::nullopt;
    case KnownFileEncoding::kUtf8:
      return EncodeUtf8(text);
    case KnownFileEncoding::kAnsi:
      return ansi(text);
    case KnownFileEncoding::kUtf16Le:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KnownFile> ReadKnownFile(std::string_view bytes, const ExactAnsiDecoder& ansi) {
  KnownFile file;
  std::optional<std::u16string> text;
  if (bytes.starts_with(kUtf16LeMark)) {
    text = DecodeUtf16(bytes.substr(kUtf16LeMark.size()), false);
  } else if (bytes.starts_with(kUtf16BeMark)) {
    file.encoding = KnownFileEncoding::kUtf16Be;
    text = DecodeUtf16(bytes.substr(kUtf16BeMark.size()), true);
  } else if (bytes.starts_with(kUtf8Mark)) {
    file.encoding = KnownFileEncoding::kUtf8WithMark;
    text = DecodeUtf8(bytes.substr(kUtf8Mark.size()));
  } else if ((text = DecodeUtf8(bytes))) {
    file.encoding = KnownFileEncoding::kUtf8;
  } else {
    file.encoding = KnownFileEncoding::kAnsi;
    text = ansi(bytes);
  }
  if (!text || text->find(u'\0') != std::u16string::npos) return std::nullopt;
  file.lines = SplitLines(*text);
  return file;
}

std::string WriteKnownFile(const std::vector<std::u16string>& lines, KnownFileEncoding& encoding,
                           const ExactAnsiEncoder& ansi) {
  if (encoding != KnownFileEncoding::kUtf16Le) {
    std::u16string text;
    for (const std::u16string& line : lines) {
      text += line;
      text += u"\r\n";
    }
    // Read back as the next start will read it. The code page's decoding
    // needs no asking: the encoder gave bytes only for a round trip.
    const std::optional<std::string> bytes = Encode(text, encoding, ansi);
    // The decoder passed here just returns the text, and is reached only if the bytes have no mark
    // and are not UTF-8. Code page bytes C3 A9, meant as "Ã©", would be read as UTF-8 "é"; the
    // lines then differ and UTF-16LE is written.
    const std::optional<KnownFile> back =
        bytes ? ReadKnownFile(*bytes, [&text](std::string_view) { return std::optional(text); }) : std::nullopt;
    if (back && back->lines == lines) {
      // May differ from the encoding asked for: code page text that is all ASCII reads back as
      // kUtf8.
      encoding = back->encoding;
      return *bytes;
    }
  }
  encoding = KnownFileEncoding::kUtf16Le;
  return SaveWords(lines);
}

}  // namespace core
