#include "core/font_flags.h"

namespace core {

namespace {

bool IndexInside(const std::vector<FontFace>& list, std::ptrdiff_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

std::uint32_t FontFlagsOf(const EnumeratedFont& font) {
  // The font-type value goes in whole: Windows defines only its three low
  // bits, and whatever else it might carry is kept as reported.
  std::uint32_t flags =
      (static_cast<std::uint32_t>(font.charSet) << FontFlags::kCharSetShift) | font.fontType;
  if ((font.pitchAndFamily & kTmpfFixedPitch) == 0) flags |= FontFlags::kFixedPitch;
  // A vector font reports no font-type bit of its own; only the pitch byte
  // tells it apart, and that bit means nothing for the other kinds.
  if ((font.pitchAndFamily & kTmpfVector) != 0 && font.fontType == 0) flags |= FontFlags::kVector;
  return flags;
}

TFontNameFilters FontFilterSet(std::uint32_t flags, std::u16string_view name) {
  using enum TFontNameFilter;
  TFontNameFilters set;
  if (flags & FontFlags::kDevice) set = set.With(fnfDevice);
  if (flags & FontFlags::kVector) set = set.With(fnfVector);
  if (flags & FontFlags::kRaster) set = set.With(fnfRaster);
  if (flags & FontFlags::kTrueType) set = set.With(fnfTrueType);
  if (flags & FontFlags::kOnPrinter) set = set.With(fnfPrinter);
  // A face on both screen and printer carries the OR of both charsets, which
  // may match neither value: 128 | 2 is neither Japanese nor symbol.
  const auto charSet = static_cast<std::uint8_t>((flags & FontFlags::kCharSetMask) >> FontFlags::kCharSetShift);
  if (charSet == kSymbolCharSet) set = set.With(fnfSymbolFont);
  if (charSet == kShiftJisCharSet) set = set.With(fnfJapanese);
  if (flags & FontFlags::kFixedPitch) set = set.With(fnfFixedPitch);
  if (!name.empty() && name.front() == u'@') set = set.With(fnfLyingFont);
  return set;
}

TFontNameFilters FontFilterSet(const std::vector<FontFace>& list, std::ptrdiff_t index) {
  if (!IndexInside(list, index)) return {};
  const FontFace& face = list[static_cast<std::size_t>(index)];
  return FontFilterSet(face.flags, face.name);
}

bool IsPrinterOnlyFont(std::uint32_t flags) { return (flags & FontFlags::kPrinterOnly) != 0; }

bool IsPrinterOnlyFont(const std::vector<FontFace>& list, std::ptrdiff_t index) {
  return IndexInside(list, index) && IsPrinterOnlyFont(list[static_cast<std::size_t>(index)].flags);
}

}  // namespace core
