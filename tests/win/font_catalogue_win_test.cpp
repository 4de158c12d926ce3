// The process-wide font catalogue built from the system's fonts, its name
// order and its icons.
#include "fontcombo/font_catalogue_win.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "fontcombo/font_enumeration.h"
#include "fontcombo/font_name_compare.h"
#include "forms/handles.h"

namespace {

namespace F = core::FontFlags;

// Reduces a comparison result to -1, 0 or 1, so that only its direction is compared: -37 gives 0 -
// 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CompareFontNames, OrdersCaseInsensitivelyAndSymmetrically) {
  struct Case {
    const char* label;
    std::u16string a;
    std::u16string b;
    int expected;
  };
  const Case cases[] = {
      {"same name", u"Arial", u"Arial", 0},
      {"case differs", u"Arial", u"aRIAL", 0},
      {"Japanese with Latin case", u"IPAゴシック", u"ipaゴシック", 0},
      {"alphabetical", u"Arial", u"Courier", -1},
      {"case does not order", u"arial", u"Courier", -1},
      {"prefix first", u"IPA", u"IPAGothic", -1},
      {"empty first", u"", u"Arial", -1},
      {"both empty", u"", u"", 0},
      {"different Japanese", u"IPA明朝", u"IPAゴシック", 1},
  };
  // Each pair is checked both ways round: a case expecting -1 must give 1 when swapped, and one
  // expecting 0 must give 0 again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Sign(fontcombo::CompareFontNames(c.a, c.b)), c.expected);
    EXPECT_EQ(Sign(fontcombo::CompareFontNames(c.b, c.a)), -c.expected) << "swapped";
  }
}

// With no buffer the call can only report the bytes it needs, which is above zero once there is a
// printer to describe. `count` stays 0 for want of room, so it cannot be the answer.
bool SystemHasPrinter() {
  DWORD needed = 0;
  DWORD count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  return needed > 0;
}

// Exact, case-sensitive search, unlike CompareFontNames. The pointer is to an element of the
// catalogue, so it must not be kept across ReleaseFontCatalogue.
const core::FontFace* FindFace(std::u16string_view name) {
  for (const core::FontFace& face : fontcombo::FontCatalogue()) {
    if (face.name == name) return &face;
  }
  return nullptr;
}

TEST(FontCatalogue, HoldsTheScreenFacesSortedByName) {
  const auto& catalogue = fontcombo::FontCatalogue();
  ASSERT_FALSE(catalogue.empty());
  // Starts at 1 so that each entry has a predecessor. Equal neighbours pass, as names differing
  // only in case compare as 0.
  for (std::size_t i = 1; i < catalogue.size(); ++i) {
    EXPECT_LE(fontcombo::CompareFontNames(catalogue[i - 1].name, catalogue[i].name), 0)
        << "entry " << i << " out of order";
  }

  forms::UniqueDc screen(CreateCompatibleDC(nullptr));
  const std::vector<core::EnumeratedFont> reported = fontcombo::EnumerateFonts(screen.Get());
  ASSERT_FALSE(reported.empty());
  for (const core::EnumeratedFont& font : reported) {
    SCOPED_TRACE(testing::Message() << "face of " << font.faceName.size() << " characters");
    // LF_FACESIZE is 32 with the terminator, which leaves 31 characters for the name.
    EXPECT_LE(font.faceName.size(), 31u);
    EXPECT_EQ(font.faceName.find(u'\0'), std::u16string::npos);
    const core::FontFace* face = FindFace(font.faceName);
    // Ends the test before a null face is read. The mask 7 below covers raster (1), device (2) and
    // TrueType (4) font types, so the comparison needs the catalogue's flags to have those same
    // values.
    ASSERT_NE(face, nullptr) << "a reported face is missing";
    // Whatever charset came first, the kind bits are the face's own.
    EXPECT_EQ(face->flags & (F::kRaster | F::kDevice | F::kTrueType), font.fontType & 7u);
  }
}

TEST(FontCatalogue, ListsInstalledJapaneseFacesAsTrueType) {
  const core::FontFace* face = nullptr;
  // The same fonts may be listed under their English or Japanese names; the first one found is
  // used.
  for (const std::u16string_view name : {u"IPAMincho", u"IPA明朝", u"IPAGothic", u"IPAゴシック"}) {
    if (!face) face = FindFace(name);
  }
  if (!face) GTEST_SKIP() << "needs the IPA fonts (Debian fonts-ipafont)";
  EXPECT_NE(face->flags & F::kTrueType, 0u);
  // Vertical writing comes as its own "@" face.
  EXPECT_NE(FindFace(u"@" + face->name), nullptr);
}

TEST(FontCatalogue, WithoutPrintersNoFaceIsMarkedAsPrinterFace) {
  if (SystemHasPrinter()) GTEST_SKIP() << "a printer is installed; this checks a system without one";
  EXPECT_FALSE(fontcombo::EnumerateDefaultPrinterFonts().has_value());
  for (const core::FontFace& face : fontcombo::FontCatalogue()) {
    EXPECT_EQ(face.flags & (F::kOnPrinter | F::kPrinterOnly), 0u) << "flags " << std::hex << face.flags;
  }
}

TEST(FontCatalogue, IconsAreSixteenPixelsSquare) {
  for (const HBITMAP icon : {fontcombo::TrueTypeIcon(), fontcombo::DeviceTypeIcon()}) {
    ASSERT_NE(icon, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectW(icon, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
  }
  // Compares handles, not pixels: the two icons must be separate bitmaps.
  EXPECT_NE(fontcombo::TrueTypeIcon(), fontcombo::DeviceTypeIcon());
}

TEST(FontCatalogue, ReleaseEmptiesItAndBuildingAgainGivesTheSameList) {
  // A copy, because the release below empties the catalogue itself.
  const std::vector<core::FontFace> before = fontcombo::FontCatalogue();
  fontcombo::ReleaseFontCatalogue();
  EXPECT_TRUE(fontcombo::FontCatalogue().empty());
  EXPECT_EQ(fontcombo::TrueTypeIcon(), nullptr);
  EXPECT_EQ(fontcombo::DeviceTypeIcon(), nullptr);
  // Reading the catalogue after a release does not refill it, so later tests in this process rely
  // on this call too.
  fontcombo::BuildFontCatalogue();
  EXPECT_EQ(fontcombo::FontCatalogue(), before);
  EXPECT_NE(fontcombo::TrueTypeIcon(), nullptr);
}

}  // namespace
