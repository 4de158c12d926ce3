/*
 * Checks the way from enumerated fonts to the names shown in a combo box. An enumerated font is
 * turned into a flag word, repeats in a row are dropped, and the screen and printer lists merge
 * into one sorted catalogue, from which names and filter sets choose the faces to show. Tables of
 * cases with worked-out flag words pin down each rule, and seeded random lists full of colliding
 * names compare the core functions with naive versions. One comparison function, kCompare, is
 * passed to both sides, because sorting, merging and lookup must agree on which names are equal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/font_catalogue.h"
#include "core/font_flags.h"
#include "oracles/ascii_case_insensitive_compare.h"
#include "oracles/naive_catalogue.h"

namespace core {
// Internal linkage: other test files may print faces their own way.
[[maybe_unused]] static void PrintTo(const FontFace& face, std::ostream* os) {
  *os << "{\"";
  // GoogleTest finds this function by argument-dependent lookup when an expectation on faces
  // fails. Units outside ASCII become '?', since a narrow stream has no single character for them;
  // std::dec then puts the stream back for whatever is printed next.
  for (char16_t c : face.name) *os << (c < 0x80 ? static_cast<char>(c) : '?');
  *os << "\", 0x" << std::hex << face.flags << std::dec << "}";
}
}  // namespace core

namespace {

using core::EnumeratedFont;
using core::FontFace;
using core::TFontNameFilters;
using enum core::TFontNameFilter;
namespace Flags = core::FontFlags;

// The expected orders in the tables rest on this comparison: @Arial comes before Arial, and
// courier after BANK although its first letter is small.
const core::NameCompare kCompare = oracles::AsciiCaseInsensitiveCompare;

// Font types and pitch bytes as the enumeration reports them.
constexpr std::uint32_t kRasterType = 1;
constexpr std::uint32_t kDeviceType = 2;
constexpr std::uint32_t kTrueTypeType = 4;
constexpr std::uint8_t kVariablePitch = 0x01;  // TMPF_FIXED_PITCH set: not fixed
constexpr std::uint8_t kFixedPitch = 0x00;
constexpr std::uint8_t kVectorVariablePitch = 0x03;

// Puts the charset into bits 16 to 23 of the flag word: 128 becomes 0x00800000 and 255 becomes
// 0x00FF0000.
constexpr std::uint32_t CharSetBits(std::uint32_t charSet) { return charSet << 16; }

std::string Ascii(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The default charset 0 and variable pitch add nothing to the flag word, so a font made from name
// and type has the type as its word, such as 0x4 for TrueType.
EnumeratedFont Font(std::u16string name, std::uint32_t type, std::uint8_t charSet = 0,
                    std::uint8_t pitch = kVariablePitch) {
  return {std::move(name), type, charSet, pitch};
}

std::vector<std::u16string> NamesOf(const std::vector<FontFace>& faces) {
  std::vector<std::u16string> names;
  for (const FontFace& face : faces) names.push_back(face.name);
  return names;
}

// ---------------------------------------------------------------------------
// The flag word of one enumerated face.

TEST(FontFlagsOf, BuildsTheWordFromTypeCharSetAndPitch) {
  struct Case {
    const char* label;
    EnumeratedFont font;
    std::uint32_t expected;
  };
  // The word is the type, plus 0x200 for a vector font, 0x400 for fixed pitch and the charset
  // shifted by 16. MS Gothic gives 4 | 0x400 | 0x800000 = 0x00800404. The vector bit of the pitch
  // byte counts only with type 0, and fixed pitch is a clear 0x01, so a pitch byte of 0x02 with
  // type 0 gives both, 0x600.
  const Case cases[] = {
      {"TrueType, variable pitch, Shift-JIS", Font(u"MS PGothic", kTrueTypeType, 128, kVariablePitch), 0x00800004},
      {"TrueType, fixed pitch", Font(u"MS Gothic", kTrueTypeType, 128, kFixedPitch), 0x00800404},
      {"raster, fixed pitch, OEM charset", Font(u"Terminal", kRasterType, 255, kFixedPitch), 0x00FF0401},
      {"device, ANSI charset", Font(u"Courier", kDeviceType, 0, kVariablePitch), 0x00000002},
      {"vector: type 0 with TMPF_VECTOR", Font(u"Modern", 0, 255, kVectorVariablePitch), 0x00FF0200},
      {"vector and fixed pitch", Font(u"Roman", 0, 0, 0x02), 0x00000600},
      {"TMPF_VECTOR with raster type is not vector", Font(u"Small Fonts", kRasterType, 0, 0x03), 0x00000001},
      {"TMPF_VECTOR with TrueType type is not vector", Font(u"Arial", kTrueTypeType, 0, 0x03), 0x00000004},
      {"type 0 without TMPF_VECTOR has no kind", Font(u"Odd", 0, 2, kVariablePitch), 0x00020000},
      {"font type ORed in whole", Font(u"Future", 0x14, 0, kVariablePitch), 0x00000014},
      {"family bits of the pitch byte are ignored", Font(u"Swiss", kTrueTypeType, 0, 0x21), 0x00000004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::FontFlagsOf(c.font), c.expected);
  }
}

// ---------------------------------------------------------------------------
// The filter set of a face.

TEST(FontFilterSet, DerivesMembersFromFlagsAndName) {
  struct Case {
    const char* label;
    std::uint32_t flags;
    std::u16string name;
    TFontNameFilters expected;
  };
  // The charset is compared as a whole and not bit by bit: 130 contains both 128 and 2 and yet is
  // neither Japanese nor symbol. Such a charset arises when the catalogue merges the screen and
  // printer reports of one face. Bit 31 lies above the charset, so the shifted value has to be cut
  // to eight bits before it is compared.
  const Case cases[] = {
      {"nothing set", 0, u"Plain", {}},
      {"device", Flags::kDevice, u"Plain", {fnfDevice}},
      {"vector", Flags::kVector, u"Plain", {fnfVector}},
      {"raster", Flags::kRaster, u"Plain", {fnfRaster}},
      {"TrueType", Flags::kTrueType, u"Plain", {fnfTrueType}},
      {"on printer", Flags::kOnPrinter, u"Plain", {fnfPrinter}},
      {"printer-only bit alone has no member", Flags::kPrinterOnly, u"Plain", {}},
      {"fixed pitch", Flags::kFixedPitch, u"Plain", {fnfFixedPitch}},
      {"symbol charset", CharSetBits(2), u"Symbol", {fnfSymbolFont}},
      {"Shift-JIS charset", CharSetBits(128), u"MS Mincho", {fnfJapanese}},
      {"charset 128|2 is neither", CharSetBits(130), u"Mixed", {}},
      {"charset 2|1 is not symbol", CharSetBits(3), u"Mixed", {}},
      {"bit 31 does not leak into the charset", Flags::kOnPrinter | CharSetBits(2), u"Symbol",
       {fnfPrinter, fnfSymbolFont}},
      {"vertical face", Flags::kTrueType, u"@MS Gothic", {fnfTrueType, fnfLyingFont}},
      {"empty name is not vertical", Flags::kTrueType, u"", {fnfTrueType}},
      {"@ not first is not vertical", Flags::kTrueType, u"A@B", {fnfTrueType}},
      {"everything", 0x80800E07 | Flags::kVector, u"@All",
       {fnfDevice, fnfVector, fnfRaster, fnfTrueType, fnfPrinter, fnfJapanese, fnfFixedPitch, fnfLyingFont}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(core::FontFilterSet(c.flags, c.name).Bits(), c.expected.Bits());
  }
}

TEST(FontFilterSet, IndexOutsideTheListGivesEmptySetAndNotPrinterOnly) {
  const std::vector<FontFace> list = {
      {u"@Printer", Flags::kDevice | Flags::kOnPrinter | Flags::kPrinterOnly},
      {u"Screen", Flags::kTrueType},
  };
  struct Case {
    std::ptrdiff_t index;
    TFontNameFilters set;
    bool printerOnly;
  };
  // Indexes -1 and 2 lie just outside the two entries; the extreme values would expose arithmetic
  // done on the index before the range check.
  const Case cases[] = {
      {-1, {}, false},
      {0, {fnfDevice, fnfPrinter, fnfLyingFont}, true},
      {1, {fnfTrueType}, false},
      {2, {}, false},
      {PTRDIFF_MIN, {}, false},
      {PTRDIFF_MAX, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(core::FontFilterSet(list, c.index).Bits(), c.set.Bits());
    EXPECT_EQ(core::IsPrinterOnlyFont(list, c.index), c.printerOnly);
  }
  EXPECT_TRUE(core::FontFilterSet(std::vector<FontFace>{}, 0).Empty());
}

TEST(FontNameFilters, MemberOrdinalIsItsBit) {
  // Walks through the ordinals, so a member whose position and bit no longer match shows up here.
  // Stored values depend on that link, as FromBits takes a plain number.
  for (int ordinal = 0; ordinal < core::kFontNameFilterCount; ++ordinal) {
    SCOPED_TRACE(ordinal);
    const auto member = static_cast<core::TFontNameFilter>(ordinal);
    const TFontNameFilters single = TFontNameFilters{}.With(member);
    EXPECT_EQ(single.Bits(), 1u << ordinal);
    EXPECT_TRUE(single.Has(member));
    EXPECT_TRUE(core::kAllFontNameFilters.Has(member));
    EXPECT_EQ(core::kAllButLyingFontFilters.Has(member), member != fnfLyingFont);
    EXPECT_FALSE(core::kAllFontNameFilters.Without(member).Has(member));
    EXPECT_EQ(core::kAllFontNameFilters.Without(member).With(member), core::kAllFontNameFilters);
  }
  // Nine members fill bits 0 to 8, hence 511. Leaving out the vertical-face member gives 255, so
  // that member is the one at bit 8, worth 256.
  EXPECT_EQ(core::kAllFontNameFilters.Bits(), 511);
  EXPECT_EQ(core::kAllButLyingFontFilters.Bits(), 255);
  // Kinds and attributes split the nine members without overlap; FillFontNames treats the two
  // groups by different rules.
  EXPECT_EQ((core::kKindFontNameFilters | core::kAttributeFontNameFilters), core::kAllFontNameFilters);
  EXPECT_TRUE((core::kKindFontNameFilters & core::kAttributeFontNameFilters).Empty());
  // Only nine members exist: stray high bits from a stored value are dropped.
  EXPECT_EQ(TFontNameFilters::FromBits(0xFFFF), core::kAllFontNameFilters);
  EXPECT_TRUE((TFontNameFilters{fnfRaster, fnfJapanese}.Contains({fnfJapanese})));
  EXPECT_FALSE((TFontNameFilters{fnfRaster}.Contains({fnfRaster, fnfJapanese})));
}

// ---------------------------------------------------------------------------
// Collecting the enumeration.

TEST(CollectFontFamily, DropsOnlyARepeatOfTheLastEntry) {
  struct Case {
    const char* label;
    std::vector<EnumeratedFont> enumerated;
    std::vector<FontFace> expected;
  };
  // The comparison is with the last entry alone, so a run of one name shrinks to its first report
  // and the later charsets, 161 and 204, are lost. A name that returns after another one is added
  // again, which is why the catalogue has to cope with equal names.
  const Case cases[] = {
      {"one face in several charsets in a row keeps the first report",
       {Font(u"Arial", kTrueTypeType, 0), Font(u"Arial", kTrueTypeType, 161), Font(u"Arial", kTrueTypeType, 204)},
       {{u"Arial", 0x00000004}}},
      {"a repeat differing in case is still a repeat",
       {Font(u"MS Gothic", kTrueTypeType, 128, kFixedPitch), Font(u"ms gothic", kTrueTypeType, 0)},
       {{u"MS Gothic", 0x00800404}}},
      {"the same name not adjacent stays twice",
       {Font(u"Arial", kTrueTypeType, 0), Font(u"Courier", kRasterType, 0, kFixedPitch),
        Font(u"Arial", kDeviceType, 2)},
       {{u"Arial", 0x00000004}, {u"Courier", 0x00000401}, {u"Arial", 0x00020002}}},
      {"distinct names all kept, in enumeration order",
       {Font(u"b", kRasterType), Font(u"a", kRasterType), Font(u"@a", kTrueTypeType)},
       {{u"b", 0x1}, {u"a", 0x1}, {u"@a", 0x4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<FontFace> list;
    for (const EnumeratedFont& font : c.enumerated) EXPECT_EQ(core::CollectFontFamily(list, font, kCompare), 1);
    EXPECT_EQ(list, c.expected);
  }
}

// ---------------------------------------------------------------------------
// Building the catalogue from screen and printer.

TEST(BuildFontCatalogue, SortsScreenFacesAndMergesPrinterFaces) {
  constexpr std::uint32_t kOn = Flags::kOnPrinter;
  constexpr std::uint32_t kOnly = Flags::kOnPrinter | Flags::kPrinterOnly;
  struct Case {
    const char* label;
    std::vector<EnumeratedFont> screen;
    std::optional<std::vector<EnumeratedFont>> printer;
    std::vector<FontFace> expected;
  };
  // A printer face whose name is already listed ORs its whole word into the first equal entry: 0x4
  // with 0x402 gives 0x406. Any other is inserted at its sorted place with both printer bits, and
  // a later report of the same name ORs into it, as Lucida's 0x402 and 0x800001 give 0x800403.
  // Repeats in a row are dropped before the merge, so P does not get its second charset.
  const Case cases[] = {
      {"no printer: screen faces sorted case-insensitively",
       {Font(u"courier", kRasterType), Font(u"Arial", kTrueTypeType), Font(u"@Arial", kTrueTypeType),
        Font(u"BANK", kDeviceType)},
       std::nullopt,
       {{u"@Arial", 0x4}, {u"Arial", 0x4}, {u"BANK", 0x2}, {u"courier", 0x1}}},
      {"printer with no faces changes nothing",
       {Font(u"b", kRasterType), Font(u"a", kRasterType)},
       std::vector<EnumeratedFont>{},
       {{u"a", 0x1}, {u"b", 0x1}}},
      {"face on both: OR of both words, kind bits of both sides, screen spelling kept",
       {Font(u"Arial", kTrueTypeType, 0, kVariablePitch)},
       std::vector<EnumeratedFont>{Font(u"ARIAL", kDeviceType, 0, kFixedPitch)},
       {{u"Arial", kOn | 0x0406}}},
      {"charsets of both sides accumulate: 128 | 2 = 130",
       {Font(u"Mincho", kTrueTypeType, 128)},
       std::vector<EnumeratedFont>{Font(u"Mincho", kTrueTypeType, 2)},
       {{u"Mincho", kOn | CharSetBits(130) | 0x4}}},
      {"printer-only faces inserted at their sorted places",
       {Font(u"b", kTrueTypeType), Font(u"d", kTrueTypeType)},
       std::vector<EnumeratedFont>{Font(u"E", kDeviceType), Font(u"C", kDeviceType, 128), Font(u"a", kDeviceType),
                                   Font(u"d", kDeviceType)},
       {{u"a", kOnly | 0x2}, {u"b", 0x4}, {u"C", kOnly | CharSetBits(128) | 0x2}, {u"d", kOn | 0x6},
        {u"E", kOnly | 0x2}}},
      {"no screen faces: every printer face is printer-only",
       {},
       std::vector<EnumeratedFont>{Font(u"z", kDeviceType), Font(u"y", kDeviceType)},
       {{u"y", kOnly | 0x2}, {u"z", kOnly | 0x2}}},
      {"screen name twice: only the first equal entry takes the printer word",
       {Font(u"Arial", kTrueTypeType), Font(u"Courier", kRasterType), Font(u"arial", kRasterType)},
       std::vector<EnumeratedFont>{Font(u"Arial", kDeviceType)},
       {{u"Arial", kOn | 0x6}, {u"arial", 0x1}, {u"Courier", 0x1}}},
      {"printer name twice on the screen too: both OR into the first screen entry",
       {Font(u"Arial", kTrueTypeType), Font(u"Courier", kRasterType), Font(u"arial", kRasterType)},
       std::vector<EnumeratedFont>{Font(u"ARIAL", kDeviceType), Font(u"x", kDeviceType),
                                   Font(u"Arial", 0, 2, kVectorVariablePitch)},
       {{u"Arial", kOn | CharSetBits(2) | 0x206}, {u"arial", 0x1}, {u"Courier", 0x1}, {u"x", kOnly | 0x2}}},
      {"printer-only name twice: the second ORs into the inserted entry",
       {Font(u"m", kTrueTypeType)},
       std::vector<EnumeratedFont>{Font(u"Lucida", kDeviceType, 0, kFixedPitch), Font(u"z", kDeviceType),
                                   Font(u"LUCIDA", kRasterType, 128)},
       {{u"Lucida", kOnly | CharSetBits(128) | 0x403}, {u"m", 0x4}, {u"z", kOnly | 0x2}}},
      {"printer reports a face in several charsets in a row: first report only",
       {Font(u"m", kTrueTypeType)},
       std::vector<EnumeratedFont>{Font(u"P", kDeviceType, 0), Font(u"P", kDeviceType, 128)},
       {{u"m", 0x4}, {u"P", kOnly | 0x2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A null pointer stands for no printer at all, while an empty vector is a printer without
    // faces. The pointer refers into the case, which outlives the call.
    const auto* printer = c.printer ? &*c.printer : nullptr;
    EXPECT_EQ(core::BuildFontCatalogue(c.screen, printer, kCompare), c.expected);
  }
}

TEST(BuildFontCatalogue, FiltersSeeWhereEachFaceWasFound) {
  // The charsets 128 and 2 of the shared face merge to 130, so it loses its Japanese member and
  // gains no symbol member. Its types 4 and 2 both survive as kinds.
  const std::vector<EnumeratedFont> screen = {Font(u"Both", kTrueTypeType, 128), Font(u"Screen", kRasterType)};
  const std::vector<EnumeratedFont> printer = {Font(u"Both", kDeviceType, 2), Font(u"Printer", kDeviceType)};
  const std::vector<FontFace> catalogue = core::BuildFontCatalogue(screen, &printer, kCompare);
  ASSERT_EQ(NamesOf(catalogue), (std::vector<std::u16string>{u"Both", u"Printer", u"Screen"}));

  EXPECT_EQ(core::FontFilterSet(catalogue, 0), (TFontNameFilters{fnfDevice, fnfTrueType, fnfPrinter}))
      << "a face on both sides has both kinds and neither Japanese nor symbol";
  EXPECT_FALSE(core::IsPrinterOnlyFont(catalogue, 0));
  EXPECT_EQ(core::FontFilterSet(catalogue, 1), (TFontNameFilters{fnfDevice, fnfPrinter}));
  EXPECT_TRUE(core::IsPrinterOnlyFont(catalogue, 1));
  EXPECT_EQ(core::FontFilterSet(catalogue, 2), TFontNameFilters{fnfRaster});
  EXPECT_FALSE(core::IsPrinterOnlyFont(catalogue, 2));
}

// ---------------------------------------------------------------------------
// Random face sets with many equal names: the one-pass merge and the sorted
// lookups must give exactly what the step-by-step versions give.

class RandomFaces {
 public:
  explicit RandomFaces(std::uint32_t seed) : random_(seed) {}

  std::u16string Name() {
    // The bases are few, so that equal names come up often; among them are vertical names and the
    // empty name.
    static const std::u16string kBases[] = {u"a", u"ab", u"Arial", u"@Arial", u"MS Gothic", u"z", u""};
    std::u16string name = kBases[Pick(std::size(kBases))];
    for (char16_t& c : name) {
      // Turns about half of the small letters into capitals, so names that compare as equal often
      // differ in spelling. A mismatch then shows whose spelling and which duplicate was kept.
      if (c >= u'a' && c <= u'z' && Pick(2) == 0) c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return name;
  }

  std::vector<EnumeratedFont> Fonts() {
    static const std::uint8_t kCharSets[] = {0, 1, 2, 128, 255};
    std::vector<EnumeratedFont> fonts(Pick(16));
    for (EnumeratedFont& font : fonts) {
      // Types 0 to 7 cover all mixes of the three type bits, and pitch values 0 to 3 all mixes of
      // the pitch and vector bits. The parts of a braced list are evaluated from left to right, so
      // the draws happen in a fixed order.
      font = {Name(), static_cast<std::uint32_t>(Pick(8)), kCharSets[Pick(std::size(kCharSets))],
              static_cast<std::uint8_t>(Pick(4))};
    }
    return fonts;
  }

  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names(Pick(5));
    for (std::u16string& name : names) name = Name();
    return names;
  }

  // Takes each member with a chance of one in `oneIn`. The callers pass 2 for collected filters,
  // about half of the nine, and 6 for exclusive ones, since many exclusive members at once would
  // leave next to nothing to show.
  TFontNameFilters Filters(unsigned oneIn) {
    TFontNameFilters set;
    for (int ordinal = 0; ordinal < core::kFontNameFilterCount; ++ordinal) {
      if (Pick(oneIn) == 0) set = set.With(static_cast<core::TFontNameFilter>(ordinal));
    }
    return set;
  }

  // Draws from 0 to count - 1, both included. The count must be at least 1, since 0 - 1 would wrap
  // to the largest size. How a distribution uses its generator is left to the library, so a seed
  // repeats a case as long as the standard library is the same.
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

 private:
  std::mt19937 random_;
};

std::string Describe(const std::vector<EnumeratedFont>& fonts) {
  std::ostringstream out;
  for (const EnumeratedFont& font : fonts) {
    out << "{\"" << Ascii(font.faceName) << "\"," << font.fontType << "," << int{font.charSet} << ","
        << int{font.pitchAndFamily} << "} ";
  }
  return out.str();
}

TEST(BuildFontCatalogue, MatchesStepByStepMergeOnRandomCollidingNames) {
  // A new generator per seed makes a failing case independent of the ones before it: the seed in
  // the trace is enough to run it alone.
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    RandomFaces random(seed);
    const std::vector<EnumeratedFont> screen = random.Fonts();
    const std::vector<EnumeratedFont> printer = random.Fonts();
    const auto* printerOrNone = random.Pick(8) == 0 ? nullptr : &printer;
    SCOPED_TRACE("seed " + std::to_string(seed) + "\nscreen: " + Describe(screen) +
                 "\nprinter: " + (printerOrNone ? Describe(printer) : "none"));
    ASSERT_EQ(core::BuildFontCatalogue(screen, printerOrNone, kCompare),
              naive::BuildFontCatalogue(screen, printerOrNone, kCompare));
  }
}

TEST(FillFontNames, MatchesLinearLookupsOnRandomCatalogues) {
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    RandomFaces random(seed);
    const std::vector<EnumeratedFont> screen = random.Fonts();
    const std::vector<EnumeratedFont> printer = random.Fonts();
    // Built by the naive version, so the result of this test depends on FillFontNames and not on
    // the core catalogue builder as well.
    const std::vector<FontFace> catalogue = naive::BuildFontCatalogue(screen, &printer, kCompare);
    const std::vector<std::u16string> visible = random.Names();
    const std::vector<std::u16string> invisible = random.Names();
    const TFontNameFilters collect = random.Filters(2);
    const TFontNameFilters exclusive = random.Filters(6);
    SCOPED_TRACE("seed " + std::to_string(seed) + " collect " + std::to_string(collect.Bits()) + " exclusive " +
                 std::to_string(exclusive.Bits()));
    ASSERT_EQ(core::FillFontNames(catalogue, visible, invisible, collect, exclusive, kCompare),
              naive::FillFontNames(catalogue, visible, invisible, collect, exclusive, kCompare));
  }
}

TEST(RemoveFontNames, MatchesOneDeletionPerNameOnRandomLists) {
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    RandomFaces random(seed);
    std::vector<std::u16string> target = random.Names();
    // A second draw lengthens the list to at most eight names, which raises the chance that a name
    // to remove occurs more than once.
    for (std::u16string& name : random.Names()) target.push_back(std::move(name));
    const std::vector<std::u16string> names = random.Names();
    std::vector<std::u16string> expected = target;
    naive::RemoveFontNames(expected, names, kCompare);
    SCOPED_TRACE("seed " + std::to_string(seed));
    core::RemoveFontNames(target, names, kCompare);
    ASSERT_EQ(target, expected);
  }
}

// ---------------------------------------------------------------------------
// Filling a combo box list.

class FillFontNamesTest : public testing::Test {
 protected:
  // Kept in the order kCompare gives, which lookups in a sorted catalogue need, so a new face
  // belongs at its sorted place. NoKind has no kind bit, Arial is on both screen and printer, and
  // PrinterFace is on the printer alone.
  const std::vector<FontFace> catalogue_ = {
      {u"@MS Gothic", Flags::kTrueType | Flags::kFixedPitch | CharSetBits(128)},
      {u"Arial", Flags::kTrueType | Flags::kDevice | Flags::kOnPrinter},
      {u"Courier", Flags::kRaster | Flags::kFixedPitch},
      {u"Modern", Flags::kVector | CharSetBits(255)},
      {u"NoKind", CharSetBits(1)},
      {u"PrinterFace", Flags::kDevice | Flags::kOnPrinter | Flags::kPrinterOnly},
      {u"Symbol", Flags::kTrueType | CharSetBits(2)},
  };

  // The catalogue's entries of these names, in catalogue order, words unchanged.
  std::vector<FontFace> Entries(const std::vector<std::u16string>& names) const {
    std::vector<FontFace> entries;
    // The outer loop runs over the catalogue, so the result follows its order however a case lists
    // its names. Names are compared exactly here, so a case must use the catalogue's spelling in
    // its expected list.
    for (const FontFace& face : catalogue_) {
      for (const std::u16string& name : names) {
        if (face.name == name) entries.push_back(face);
      }
    }
    return entries;
  }
};

TEST_F(FillFontNamesTest, ShowsFacesByNameListsAndFilters) {
  const TFontNameFilters kAll = core::kAllFontNameFilters;
  struct Case {
    const char* label;
    std::vector<std::u16string> visible;
    std::vector<std::u16string> invisible;
    TFontNameFilters collect;
    TFontNameFilters exclusive;
    std::vector<std::u16string> expected;
  };
  // A face passes when it has a collected kind, all its attributes are collected and it holds all
  // exclusive members. With fnfTrueType and fnfFixedPitch collected, @MS Gothic drops out as
  // Japanese and vertical, and Symbol for its charset. The printer attribute counts for
  // printer-only faces alone, so Arial passes without fnfPrinter. Visible names bypass these
  // filters and win over the invisible list; NoKind can appear in no other way.
  const Case cases[] = {
      {"all nine members: every face with a kind", {}, {}, kAll, {},
       {u"@MS Gothic", u"Arial", u"Courier", u"Modern", u"PrinterFace", u"Symbol"}},
      {"255 leaves out vertical faces", {}, {}, core::kAllButLyingFontFilters, {},
       {u"Arial", u"Courier", u"Modern", u"PrinterFace", u"Symbol"}},
      {"without fnfPrinter only printer-only faces go", {}, {}, kAll.Without(fnfPrinter), {},
       {u"@MS Gothic", u"Arial", u"Courier", u"Modern", u"Symbol"}},
      {"exclusive fnfPrinter shows printer-only faces", {}, {}, kAll, {fnfPrinter}, {u"PrinterFace"}},
      {"exclusive fnfPrinter besides visible names", {u"courier"}, {}, kAll, {fnfPrinter},
       {u"Courier", u"PrinterFace"}},
      {"exclusive attributes must all be held", {}, {}, kAll, {fnfJapanese, fnfFixedPitch}, {u"@MS Gothic"}},
      {"exclusive kind", {}, {}, kAll, {fnfVector}, {u"Modern"}},
      {"no kind collected: nothing", {}, {}, core::kAttributeFontNameFilters, {}, {}},
      {"no kind collected: visible names only, absent ones never added", {u"SYMBOL", u"Missing", u"nokind"}, {},
       core::kAttributeFontNameFilters, {}, {u"NoKind", u"Symbol"}},
      {"one kind, attributes collected", {}, {}, core::kAttributeFontNameFilters.With(fnfTrueType), {},
       {u"@MS Gothic", u"Arial", u"Symbol"}},
      {"one kind, no attributes: a face on both sides has no printer attribute", {}, {}, {fnfDevice}, {},
       {u"Arial"}},
      {"uncollected attribute excludes despite a collected kind", {}, {}, {fnfTrueType, fnfFixedPitch}, {},
       {u"Arial"}},
      {"invisible names are left out", {}, {u"ARIAL", u"modern"}, kAll, {},
       {u"@MS Gothic", u"Courier", u"PrinterFace", u"Symbol"}},
      {"a name in both lists is shown", {u"Arial"}, {u"arial"}, kAll, {fnfVector}, {u"Arial", u"Modern"}},
      {"visible names skip every filter", {u"@ms gothic", u"NOKIND"}, {}, core::kAllButLyingFontFilters,
       {fnfRaster}, {u"@MS Gothic", u"Courier", u"NoKind"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Whole faces are compared, so the flag words must come through unchanged as well as the
    // names.
    EXPECT_EQ(core::FillFontNames(catalogue_, c.visible, c.invisible, c.collect, c.exclusive, kCompare),
              Entries(c.expected));
  }
}

TEST_F(FillFontNamesTest, EqualNamesInTheCatalogueAreEachListed) {
  // The two names are equal under kCompare but have different kinds. A name list acts on both
  // entries, while a filter judges each by its own word, so collecting raster picks just the
  // second.
  const std::vector<FontFace> catalogue = {
      {u"Arial", Flags::kTrueType | Flags::kOnPrinter},
      {u"arial", Flags::kRaster},
  };
  EXPECT_EQ(core::FillFontNames(catalogue, {u"ARIAL"}, {}, {}, {}, kCompare), catalogue);
  EXPECT_EQ(core::FillFontNames(catalogue, {}, {}, {fnfRaster}, {}, kCompare),
            (std::vector<FontFace>{catalogue[1]}));
  EXPECT_TRUE(core::FillFontNames(catalogue, {}, {u"ARIAL"}, core::kAllFontNameFilters, {}, kCompare).empty());
}

// ---------------------------------------------------------------------------
// Removing names from a name list.

TEST(RemoveFontNames, DeletesTheFirstEqualEntryOncePerName) {
  struct Case {
    const char* label;
    std::vector<std::u16string> target;
    std::vector<std::u16string> names;
    std::vector<std::u16string> expected;
  };
  // Each name uses up at most one entry, the first equal one still left. From Arial, b, arial,
  // ARIAL the names arial and Arial take the first and the third and leave b and ARIAL; a name
  // with no entry left does nothing.
  const Case cases[] = {
      {"a name occurring twice loses its first occurrence only", {u"Arial", u"b", u"arial"}, {u"ARIAL"},
       {u"b", u"arial"}},
      {"a name given twice deletes two occurrences", {u"Arial", u"b", u"arial", u"ARIAL"}, {u"arial", u"Arial"},
       {u"b", u"ARIAL"}},
      {"names given more often than present", {u"a", u"b"}, {u"A", u"a", u"a"}, {u"b"}},
      {"absent names change nothing", {u"a", u"b"}, {u"c", u""}, {u"a", u"b"}},
      {"no names", {u"a", u"b"}, {}, {u"a", u"b"}},
      {"order of the rest is kept", {u"d", u"c", u"b", u"a"}, {u"c", u"a"}, {u"d", u"b"}},
      {"empty target", {}, {u"a"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::u16string> target = c.target;
    core::RemoveFontNames(target, c.names, kCompare);
    EXPECT_EQ(target, c.expected);
  }
}

TEST(RemoveFontNames, ListRemovedFromItselfEndsEmpty) {
  std::vector<std::u16string> list = {u"a", u"B", u"b", u"c"};
  // Target and names are the same vector here, so erasing from it while the names are still being
  // read would miss some. B and b are equal, yet both go, because the list names each of them
  // once.
  core::RemoveFontNames(list, list, kCompare);
  EXPECT_TRUE(list.empty());
}

}  // namespace
