// The per-face flag word of the font catalogue, the filter kinds a combo box
// selects by, and the rules that derive one from the other. Plain C++ so the
// rules can be tested without a font enumeration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Bits of a face's flag word. The low three bits are the font-type value of
// the enumeration (RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE).
namespace FontFlags {
inline constexpr std::uint32_t kRaster = 0x00000001;
inline constexpr std::uint32_t kDevice = 0x00000002;
inline constexpr std::uint32_t kTrueType = 0x00000004;
inline constexpr std::uint32_t kVector = 0x00000200;
inline constexpr std::uint32_t kFixedPitch = 0x00000400;
inline constexpr std::uint32_t kPrinterOnly = 0x00000800;
inline constexpr std::uint32_t kCharSetMask = 0x00FF0000;
inline constexpr int kCharSetShift = 16;
inline constexpr std::uint32_t kOnPrinter = 0x80000000;
}  // namespace FontFlags

// tmCharSet values that the filters single out.
inline constexpr std::uint8_t kSymbolCharSet = 2;
inline constexpr std::uint8_t kShiftJisCharSet = 128;

// tmPitchAndFamily bits. TMPF_FIXED_PITCH is named backwards by Windows: it is
// set for variable-pitch fonts, so a clear bit means fixed pitch.
inline constexpr std::uint8_t kTmpfFixedPitch = 0x01;
inline constexpr std::uint8_t kTmpfVector = 0x02;

// Ordinals are stored (bit n of a set stands for ordinal n), so never reorder.
enum class TFontNameFilter : std::uint8_t {
  fnfDevice,
  fnfVector,
  fnfRaster,
  fnfTrueType,
  fnfPrinter,
  fnfSymbolFont,
  fnfJapanese,
  fnfFixedPitch,
  fnfLyingFont,
};

inline constexpr int kFontNameFilterCount = 9;

// A set of TFontNameFilter held in 16 bits, as the combo box's properties
// store it. Bits above the nine members are always clear.
class TFontNameFilters {
 public:
  constexpr TFontNameFilters() = default;
  constexpr TFontNameFilters(std::initializer_list<TFontNameFilter> members) {
    for (TFontNameFilter member : members) bits_ |= BitOf(member);
  }

  static constexpr TFontNameFilters FromBits(std::uint16_t bits) {
    TFontNameFilters set;
    set.bits_ = static_cast<std::uint16_t>(bits & kValidBits);
    return set;
  }

  constexpr std::uint16_t Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Has(TFontNameFilter member) const { return (bits_ & BitOf(member)) != 0; }
  // True when every member of `other` is in this set.
  constexpr bool Contains(TFontNameFilters other) const { return (other.bits_ & ~bits_) == 0; }

  constexpr TFontNameFilters With(TFontNameFilter member) const {
    return FromBits(static_cast<std::uint16_t>(bits_ | BitOf(member)));
  }
  constexpr TFontNameFilters Without(TFontNameFilter member) const {
    return FromBits(static_cast<std::uint16_t>(bits_ & ~BitOf(member)));
  }

  friend constexpr TFontNameFilters operator|(TFontNameFilters a, TFontNameFilters b) {
    return FromBits(static_cast<std::uint16_t>(a.bits_ | b.bits_));
  }
  friend constexpr TFontNameFilters operator&(TFontNameFilters a, TFontNameFilters b) {
    return FromBits(static_cast<std::uint16_t>(a.bits_ & b.bits_));
  }
  friend constexpr bool operator==(TFontNameFilters, TFontNameFilters) = default;

 private:
  static constexpr std::uint16_t kValidBits = (1u << kFontNameFilterCount) - 1;
  static constexpr std::uint16_t BitOf(TFontNameFilter member) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(member));
  }

  std::uint16_t bits_ = 0;
};

// All nine members (511) and all but fnfLyingFont (255, a combo box's default).
inline constexpr TFontNameFilters kAllFontNameFilters = TFontNameFilters::FromBits(0x01FF);
inline constexpr TFontNameFilters kAllButLyingFontFilters = TFontNameFilters::FromBits(0x00FF);
// Members 0-3 say what kind of font a face is; members 4-8 are attributes.
inline constexpr TFontNameFilters kKindFontNameFilters = TFontNameFilters::FromBits(0x000F);
inline constexpr TFontNameFilters kAttributeFontNameFilters = TFontNameFilters::FromBits(0x01F0);

struct FontFace {
  std::u16string name;
  std::uint32_t flags = 0;

  friend bool operator==(const FontFace&, const FontFace&) = default;
};

// What the system's font enumeration reports for one face in one charset.
struct EnumeratedFont {
  std::u16string faceName;
  std::uint32_t fontType = 0;
  std::uint8_t charSet = 0;
  std::uint8_t pitchAndFamily = 0;
};

std::uint32_t FontFlagsOf(const EnumeratedFont& font);

// The face's filter set from its flag word and name. fnfPrinter here means
// "found on the printer", printer-only or not.
TFontNameFilters FontFilterSet(std::uint32_t flags, std::u16string_view name);
// An index outside the list gives the empty set.
TFontNameFilters FontFilterSet(const std::vector<FontFace>& list, std::ptrdiff_t index);

bool IsPrinterOnlyFont(std::uint32_t flags);
// An index outside the list gives false.
bool IsPrinterOnlyFont(const std::vector<FontFace>& list, std::ptrdiff_t index);

}  // namespace core
