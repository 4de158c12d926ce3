#include "core/words_codec.h"

#include "core/data_bytes.h"

#include <cstddef>

namespace core {
namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kReplacement = u'\uFFFD';
constexpr char16_t kLineBreaks[] = {kCr, kLf, kLineSeparator, u'\0'};

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

void AppendUtf16Le(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

// A trailing odd byte is dropped: half a code unit cannot be shown anyway.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned first = ByteAt(bytes, 2 * i);
    const unsigned second = ByteAt(bytes, 2 * i + 1);
    text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return text;
}

// A broken multi-byte sequence means the file is not the UTF-8 its mark
// claims, so none of it is trusted: the whole text is empty.
std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = ByteAt(bytes, i);
    if (lead < 0x80) {
      text.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    }
    std::size_t continuations = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0xC0 || lead >= 0xF8) {
      // A continuation byte with no lead, or a lead of the long-retired
      // five- and six-byte forms: nothing to attach it to.
      text.push_back(kReplacement);
      ++i;
      continue;
    } else if (lead < 0xE0) {
      continuations = 1;
      codePoint = lead & 0x1F;
      smallest = 0x80;
    } else if (lead < 0xF0) {
      continuations = 2;
      codePoint = lead & 0x0F;
      smallest = 0x800;
    } else {
      continuations = 3;
      codePoint = lead & 0x07;
      smallest = 0x10000;
    }
    if (bytes.size() - i - 1 < continuations) return {};
    for (std::size_t k = 1; k <= continuations; ++k) {
      const unsigned next = ByteAt(bytes, i + k);
      if ((next & 0xC0) != 0x80) return {};
      codePoint = codePoint << 6 | (next & 0x3F);
    }
    i += 1 + continuations;
    // Over-long forms are refused because they hide characters (an over-long
    // CR or U+0000) from anyone checking the bytes.
    if (codePoint < smallest || codePoint > 0x10FFFF) {
      text.push_back(kReplacement);
    } else {
      AppendCodePoint(text, codePoint);
    }
  }
  return text;
}

std::u16string DecodeText(std::string_view bytes, const AnsiDecoder& ansi) {
  if (bytes.starts_with(kUtf16LeMark)) return DecodeUtf16(bytes.substr(kUtf16LeMark.size()), false);
  if (bytes.starts_with(kUtf16BeMark)) return DecodeUtf16(bytes.substr(kUtf16BeMark.size()), true);
  if (bytes.starts_with(kUtf8Mark)) return DecodeUtf8(bytes.substr(kUtf8Mark.size()));
  return ansi(bytes);
}

}  // namespace

std::string SaveWords(const std::vector<std::u16string>& words) {
  std::size_t size = kUtf16LeMark.size();
  for (const std::u16string& word : words) size += 2 * (word.size() + 2);
  std::string bytes;
  bytes.reserve(size);
  bytes += kUtf16LeMark;
  for (const std::u16string& word : words) {
    for (const char16_t unit : word) AppendUtf16Le(bytes, unit);
    AppendUtf16Le(bytes, kCr);
    AppendUtf16Le(bytes, kLf);
  }
  return bytes;
}

std::vector<std::u16string> LoadWords(std::string_view bytes, const AnsiDecoder& ansi) {
  std::u16string text = DecodeText(bytes, ansi);
  // Cut after decoding, not during it: a broken UTF-8 sequence behind a
  // U+0000 still empties the whole text.
  if (const std::size_t nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);

  return SplitLines(text);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(std::u16string_view(kLineBreaks, std::size(kLineBreaks) - 1), start);
    if (end == std::u16string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    // At most one of each, in this order: CR LF is one break, LF CR two.
    if (end < text.size() && text[end] == kCr) ++end;
    if (end < text.size() && text[end] == kLf) ++end;
    if (end < text.size() && text[end] == kLineSeparator) ++end;
    start = end;
  }
  return lines;
}

bool HoldsLineBreak(std::u16string_view word) {
  return word.find_first_of(std::u16string_view(kLineBreaks, std::size(kLineBreaks))) != std::u16string_view::npos;
}

}  // namespace core
