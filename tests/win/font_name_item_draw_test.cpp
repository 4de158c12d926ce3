// How the font name combo box draws its items: icons, indents, colours and
// faces, read back from a bitmap the form had the control draw into.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font_combo_fixture.h"
#include "fontcombo/face_font_cache.h"
#include "fontcombo/font_catalogue_win.h"
#include "fontcombo/font_name_combo_box.h"
#include "forms/code_page.h"

namespace fontcombo_test {
namespace {

using core::TFontNameFilters;
using fontcombo::FontIcon;
using fontcombo::TFontIconPriority;
using fontcombo::TFontNameComboBox;
using enum core::TFontNameFilter;
namespace F = core::FontFlags;

constexpr int kItemWidth = 200;
constexpr int kIconSize = 16;

// What an icon XORed onto a plain item background looks like, at the place
// the item drawing puts it.
std::unique_ptr<PixelBitmap> ExpectedIcon(HBITMAP icon, COLORREF background, int itemHeight) {
  auto expected = std::make_unique<PixelBitmap>(kItemWidth, itemHeight);
  // The stock DC_BRUSH paints in the colour set on the DC, so no brush has to be made or freed for
  // a background.
  SetDCBrushColor(expected->Dc(), background);
  RECT all{0, 0, kItemWidth, itemHeight};
  FillRect(expected->Dc(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  forms::UniqueDc source(CreateCompatibleDC(expected->Dc()));
  // Declared after the source DC and so undone before that DC is deleted. The icon has to come out
  // again, as Windows lets a bitmap be selected into only one DC at a time.
  forms::ScopedSelect selected(source.Get(), icon);
  // SRCINVERT combines icon and background by XOR, so black icon pixels leave the background as it
  // is. The icon sits 2 pixels from the left and is centred by whole-number division: 4 from the
  // top in an item of 24, 3 in one of 23.
  BitBlt(expected->Dc(), 2, (itemHeight - kIconSize) / 2, kIconSize, kIconSize, source.Get(), 0, 0, SRCINVERT);
  return expected;
}

// Looks at the icon's square alone, since a drawn item also has the name beside it and the
// expected bitmap has none.
bool SameSquare(const PixelBitmap& a, const PixelBitmap& b, int left, int top, int size) {
  for (int y = top; y < top + size; ++y) {
    for (int x = left; x < left + size; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

class FontNameItemDrawTest : public ComboTest {
 protected:
  void SetUp() override {
    if (!fontcombo::TrueTypeIcon() || !fontcombo::DeviceTypeIcon()) {
      // A fatal failure in SetUp keeps the test body from running, so no test goes on to compare
      // against a missing icon.
      GTEST_FAIL() << "the icon bitmaps did not load from the resources";
    }
  }
};

// An icon is possible only if its filter is among the collected ones. The priority matters just
// for a face that could have either icon.
TEST_F(FontNameItemDrawTest, IconFollowsKindPriorityAndCollectedFilters) {
  struct Case {
    const char* label;
    std::uint32_t flags;
    TFontNameFilters collect;
    TFontIconPriority priority;
    bool iconVisible;
    int itemHeight;
    FontIcon expected;
  };
  const TFontNameFilters all = core::kAllFontNameFilters;
  // A TrueType face that is also on the printer could have both icons, and the priority picks one.
  // Without the TrueType filter it gets the device icon although TrueType comes first, and without
  // the printer filter it gets the TrueType icon although the printer comes first.
  const Case cases[] = {
      {"raster screen face", F::kRaster, all, TFontIconPriority::fipTrueType, true, 24, FontIcon::kNone},
      {"TrueType on screen", F::kTrueType, all, TFontIconPriority::fipTrueType, true, 24, FontIcon::kTrueType},
      {"TrueType also on printer, TrueType first", F::kTrueType | F::kOnPrinter, all,
       TFontIconPriority::fipTrueType, true, 24, FontIcon::kTrueType},
      {"TrueType also on printer, printer first", F::kTrueType | F::kOnPrinter, all,
       TFontIconPriority::fipPrinter, true, 24, FontIcon::kDevice},
      {"printer-only device face", F::kDevice | F::kOnPrinter | F::kPrinterOnly, all,
       TFontIconPriority::fipTrueType, true, 24, FontIcon::kDevice},
      {"TrueType not collected", F::kTrueType, all.Without(fnfTrueType), TFontIconPriority::fipTrueType, true, 24,
       FontIcon::kNone},
      {"TrueType not collected, also on printer", F::kTrueType | F::kOnPrinter, all.Without(fnfTrueType),
       TFontIconPriority::fipTrueType, true, 24, FontIcon::kDevice},
      {"printer not collected, printer first", F::kTrueType | F::kOnPrinter, all.Without(fnfPrinter),
       TFontIconPriority::fipPrinter, true, 24, FontIcon::kTrueType},
      {"icons hidden", F::kTrueType | F::kOnPrinter, all, TFontIconPriority::fipTrueType, false, 24,
       FontIcon::kNone},
      {"odd height centres the icon truncated", F::kTrueType, all, TFontIconPriority::fipTrueType, true, 23,
       FontIcon::kTrueType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<core::FontFace> catalogue{{u"Face", c.flags}};
    auto combo = MakeCombo(catalogue);
    // Listed by name whatever the filters, so the icon gate alone decides.
    combo->VisibleFontNames().Add(L"Face");
    combo->SetCollectFilters(c.collect);
    combo->SetIconPriority(c.priority);
    combo->SetIconVisible(c.iconVisible);
    ASSERT_EQ(combo->ItemCount(), 1);

    PixelBitmap drawn(kItemWidth, c.itemHeight);
    DrawThroughForm(*combo, drawn, 0, 0);
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const int top = (c.itemHeight - kIconSize) / 2;
    const auto trueType = ExpectedIcon(fontcombo::TrueTypeIcon(), background, c.itemHeight);
    const auto device = ExpectedIcon(fontcombo::DeviceTypeIcon(), background, c.itemHeight);
    // Columns 0 to 19 are all that lies left of the name when icons are on: 2 pixels of margin, 16
    // of icon and 2 of gap.
    const RECT iconColumns{0, 0, 20, c.itemHeight};
    const RECT iconSquare{2, top, 2 + kIconSize, top + kIconSize};
    // The icons differ from the background, so the checks below can tell
    // an icon from none.
    ASSERT_LT(trueType->CountPixels(background, iconSquare), kIconSize * kIconSize - 20) << "TrueType icon empty";
    ASSERT_LT(device->CountPixels(background, iconSquare), kIconSize * kIconSize - 20) << "device icon empty";
    ASSERT_GT(trueType->DifferingPixels(*device), 20) << "the two icons look alike";
    switch (c.expected) {
      case FontIcon::kNone:
        // With icons hidden the name itself starts at column 2 and fills part of these columns, so
        // they cannot be expected to be plain. The check of where the text starts covers that
        // case.
        if (c.iconVisible) {
          EXPECT_EQ(drawn.CountPixels(background, iconColumns), 20 * c.itemHeight) << "icon drawn";
        }
        break;
      case FontIcon::kTrueType:
        EXPECT_TRUE(SameSquare(drawn, *trueType, 2, top, kIconSize)) << "no TrueType icon";
        break;
      case FontIcon::kDevice:
        EXPECT_TRUE(SameSquare(drawn, *device, 2, top, kIconSize)) << "no device icon";
        break;
    }
    // The name starts at the same place whether or not there is an icon.
    const int textStart = c.iconVisible ? 20 : 2;
    // The search begins right after the icon, at column 18, or the icon's own pixels would be
    // taken for the start of the name.
    const int searchFrom = c.iconVisible ? 2 + kIconSize : 0;
    const int firstText = drawn.FirstColumnNotOf(background, {searchFrom, 0, kItemWidth, c.itemHeight});
    EXPECT_GE(firstText, textStart);
    // The few columns allowed are for the blank space a letter may have on its left: the first
    // text pixel may be in columns 20 to 23 with icons on, or 2 to 5 with them hidden.
    EXPECT_LT(firstText, textStart + 4);
  }
}

TEST_F(FontNameItemDrawTest, ColoursFollowSelectionAndEnabledState) {
  struct Case {
    const char* label;
    bool enabled;
    UINT state;
    int index;
    int background;
    int text;  // -1: no text at all
  };
  // Selection decides the background and the enabled state the text, so a disabled selected item
  // is grey on the highlight colour. An index of -1 is what Windows sends for a field without a
  // selection; it stays in the window colour with no text, even though the state says selected.
  const Case cases[] = {
      {"plain item", true, 0, 0, COLOR_WINDOW, COLOR_WINDOWTEXT},
      {"selected item", true, ODS_SELECTED, 0, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
      {"disabled item", false, ODS_DISABLED, 0, COLOR_WINDOW, COLOR_GRAYTEXT},
      {"disabled selected item", false, ODS_SELECTED | ODS_DISABLED, 0, COLOR_HIGHLIGHT, COLOR_GRAYTEXT},
      {"field with nothing selected", true, ODS_SELECTED | ODS_COMBOBOXEDIT, -1, COLOR_WINDOW, -1},
  };
  // Wide letters with many strokes give enough pixels in the full text colour to count.
  const std::vector<core::FontFace> catalogue{{u"WWWWMMMM", F::kTrueType}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue);
    combo->Font().SetHeight(-16);
    combo->SetIconVisible(false);
    combo->SetEnabled(c.enabled);
    PixelBitmap drawn(kItemWidth, 24);
    DrawThroughForm(*combo, drawn, c.index, c.state);
    const RECT all{0, 0, kItemWidth, 24};
    // Two opposite corners, so a background that fills only part of the item is noticed.
    EXPECT_EQ(drawn.Pixel(0, 0), GetSysColor(c.background));
    EXPECT_EQ(drawn.Pixel(kItemWidth - 1, 23), GetSysColor(c.background));
    if (c.text < 0) {
      EXPECT_EQ(drawn.CountPixels(GetSysColor(c.background), all), kItemWidth * 24);
      continue;
    }
    // Glyph stems are solid text colour whatever the smoothing.
    EXPECT_GT(drawn.CountPixels(GetSysColor(c.text), all), 10);
    // None of the other text colours may appear. One that equals the expected text or the
    // background in the current colour scheme is passed over, as counting it would prove nothing;
    // highlighted text and the window background, for instance, are often both white.
    for (const int other : {COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT}) {
      if (other == c.text || GetSysColor(other) == GetSysColor(c.text) ||
          GetSysColor(other) == GetSysColor(c.background)) {
        continue;
      }
      EXPECT_EQ(drawn.CountPixels(GetSysColor(other), all), 0) << "colour index " << other;
    }
  }
}

TEST_F(FontNameItemDrawTest, FocusedItemGetsTheFocusRectangle) {
  const std::vector<core::FontFace> catalogue{{u"Face", F::kTrueType}};
  auto combo = MakeCombo(catalogue);
  // The two drawings differ in ODS_FOCUS alone, so any pixel that differs comes from the focus
  // rectangle.
  PixelBitmap plain(kItemWidth, 24);
  PixelBitmap focused(kItemWidth, 24);
  DrawThroughForm(*combo, plain, 0, ODS_SELECTED);
  DrawThroughForm(*combo, focused, 0, ODS_SELECTED | ODS_FOCUS);
  // A dotted frame: every other pixel of the top row changed.
  int changedOnTop = 0;
  for (int x = 0; x < kItemWidth; ++x) changedOnTop += plain.Pixel(x, 0) != focused.Pixel(x, 0) ? 1 : 0;
  // Half of the 200 columns would be 100 dots; 98 are enough, which leaves room for where the
  // pattern starts and ends.
  EXPECT_GE(changedOnTop, kItemWidth / 2 - 2);
  EXPECT_EQ(plain.Pixel(kItemWidth / 2, 12), focused.Pixel(kItemWidth / 2, 12)) << "inside the frame";
}

// Two installed faces from the real catalogue that draw differently.
struct TwoFaces {
  std::wstring name;
  std::wstring other;
};

// Gives nothing unless both a Mincho and a Gothic face are installed. Each is listed under its
// English and its Japanese name, as Windows may report a family by either one.
std::optional<TwoFaces> FindTwoInstalledFaces() {
  const std::u16string wanted[] = {u"IPAMincho", u"IPA明朝", u"IPAexMincho", u"IPAex明朝"};
  const std::u16string others[] = {u"IPAGothic", u"IPAゴシック", u"IPAexGothic", u"IPAexゴシック"};
  auto find = [](const auto& names) -> std::optional<std::wstring> {
    // The catalogue is the outer loop, so the first installed face that matches is taken, whatever
    // its place among the wanted names.
    for (const core::FontFace& face : fontcombo::FontCatalogue()) {
      for (const std::u16string& name : names) {
        if (face.name == name) return forms::FromU16(face.name);
      }
    }
    return std::nullopt;
  };
  const auto name = find(wanted);
  const auto other = find(others);
  if (!name || !other) return std::nullopt;
  return TwoFaces{*name, *other};
}

TEST_F(FontNameItemDrawTest, TextFontFaceDrawsEachNameInItsOwnFace) {
  const auto faces = FindTwoInstalledFaces();
  if (!faces) GTEST_SKIP() << "needs the IPA Mincho and Gothic fonts (Debian fonts-ipafont)";
  const std::vector<core::FontFace> catalogue{{forms::ToU16(faces->name), F::kTrueType}};
  auto combo = MakeCombo(catalogue);
  // The control's own font is set to the other face, so a name drawn in the wrong font cannot pass
  // for the right one.
  combo->Font().SetName(faces->other);
  combo->Font().SetHeight(-29);
  combo->SetItemHeight(43);
  combo->SetIconVisible(false);
  combo->SetTextFontFace(true);

  PixelBitmap drawn(kItemWidth, 43);
  DrawThroughForm(*combo, drawn, 0, 0);

  // The same name drawn by hand in its own face, as the item must look.
  PixelBitmap expected(kItemWidth, 43);
  RECT rect{0, 0, kItemWidth, 43};
  SetDCBrushColor(expected.Dc(), GetSysColor(COLOR_WINDOW));
  FillRect(expected.Dc(), &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  // Starting from the control's font at its own density keeps the height and everything else
  // equal, so only the character set and the face name are replaced.
  LOGFONTW own = combo->Font().LogFont(combo->Dpi());
  own.lfCharSet = DEFAULT_CHARSET;
  // The name field holds 32 characters. At most 31 are copied and a shorter name is filled up with
  // zeros, so nothing of the control's face name stays behind it.
  wcsncpy(own.lfFaceName, faces->name.c_str(), std::size(own.lfFaceName) - 1);
  forms::UniqueFont ownFont(CreateFontIndirectW(&own));
  {
    // The inner block ends the selection before ownFont is destroyed, since a font must not be
    // deleted while it is selected into a DC.
    forms::ScopedSelect selected(expected.Dc(), ownFont.Get());
    SetBkMode(expected.Dc(), TRANSPARENT);
    SetTextColor(expected.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    // The same indent of 2 pixels that an item has when icons are hidden.
    rect.left += 2;
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
    // name from being taken as an underline mark.
    DrawTextW(expected.Dc(), faces->name.c_str(), -1, &rect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
  }
  EXPECT_EQ(drawn.DifferingPixels(expected), 0);

  // And the comparison tells the faces apart: in the control's own font
  // the name looks different.
  combo->SetTextFontFace(false);
  PixelBitmap inControlFont(kItemWidth, 43);
  DrawThroughForm(*combo, inControlFont, 0, 0);
  EXPECT_GT(inControlFont.DifferingPixels(expected), 0);
}

TEST_F(FontNameItemDrawTest, FacesAreMadeOncePerNameAndHeight) {
  const std::vector<core::FontFace> catalogue{{u"Face One", F::kTrueType}, {u"Face Two", F::kTrueType}};
  auto combo = MakeCombo(catalogue);
  combo->SetTextFontFace(true);
  PixelBitmap drawn(kItemWidth, 24);
  struct Step {
    const char* label;
    int index;
    int fontHeight;
    std::size_t expectedFaces;
  };
  // The count grows by one for each new name and stays when a name is drawn again: 1, 1, 2, 2. At
  // the new height the fonts of the old one are gone, so it starts again at 1 and reaches 2 with
  // the other item.
  const Step steps[] = {
      {"first paint", 0, -12, 1}, {"same item again", 0, -12, 1}, {"other item", 1, -12, 2},
      {"both again", 0, -12, 2},  {"new height", 1, -14, 1},      {"new height, other item", 0, -14, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    // Most steps write the height the font already has, and that must not empty the cache.
    combo->Font().SetHeight(step.fontHeight);
    DrawThroughForm(*combo, drawn, step.index, 0);
    EXPECT_EQ(combo->FaceFonts().Size(), step.expectedFaces);
  }
}

TEST(FaceFontCache, GivesTheSameFontForTheSameNameAndHeight) {
  fontcombo::FaceFontCache cache;
  LOGFONTW base{};
  base.lfHeight = -16;
  // Set to something other than DEFAULT_CHARSET on purpose, so the check further down shows that
  // the cache replaces it.
  base.lfCharSet = SHIFTJIS_CHARSET;
  // Windows makes a font for a name that is not installed too, putting the nearest one in its
  // place, so made-up names will do.
  const HFONT first = cache.Get(base, L"Face One");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(base, L"Face One"), first);
  const HFONT second = cache.Get(base, L"Face Two");
  EXPECT_NE(second, first);
  EXPECT_EQ(cache.Get(base, L"Face One"), first);
  // A name that sorts before those kept: each still finds its own font.
  const HFONT before = cache.Get(base, L"Face Alpha");
  EXPECT_NE(before, first);
  EXPECT_NE(before, second);
  EXPECT_EQ(cache.Get(base, L"Face Two"), second);
  EXPECT_EQ(cache.Get(base, L"Face One"), first);
  EXPECT_EQ(cache.Get(base, L"Face Alpha"), before);
  EXPECT_EQ(cache.Size(), 3u);

  LOGFONTW made{};
  // GetObjectW returns the number of bytes it wrote and gives back the description the font was
  // made from, not the face Windows chose for it.
  ASSERT_EQ(GetObjectW(second, sizeof(made), &made), static_cast<int>(sizeof(made)));
  EXPECT_STREQ(made.lfFaceName, L"Face Two");
  EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(made.lfHeight, -16);

  base.lfHeight = -20;
  // The name is known but the height is new, so the font kept for 16 pixels must not be returned.
  // The height is read from the font itself, which says more than a different handle would.
  const HFONT taller = cache.Get(base, L"Face One");
  ASSERT_EQ(GetObjectW(taller, sizeof(made), &made), static_cast<int>(sizeof(made)));
  EXPECT_EQ(made.lfHeight, -20);
}

TEST_F(FontNameItemDrawTest, DisabledControlShowsGreyTextOnScreen) {
  const std::vector<core::FontFace> catalogue{{u"WWWWMMMM", F::kTrueType}};
  auto combo = MakeCombo(catalogue);
  combo->Font().SetHeight(-16);
  combo->SetBounds(8, 8, 240, 30);
  ShowWindow(form_->Handle(), SW_SHOWNOACTIVATE);
  struct Case {
    const char* label;
    bool enabled;
    int text;
  };
  // The control is disabled first and then enabled again, so the second case also checks that
  // enabling repaints the text.
  const Case cases[] = {{"disabled", false, COLOR_GRAYTEXT}, {"enabled", true, COLOR_WINDOWTEXT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    combo->SetEnabled(c.enabled);
    // UpdateWindow has a waiting paint done at once, so both the form and the combo box are up to
    // date before their pixels are copied.
    UpdateWindow(form_->Handle());
    UpdateWindow(combo->Handle());
    RECT client{};
    GetClientRect(combo->Handle(), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    PixelBitmap shown(client.right, client.bottom);
    // Unlike the other tests, this one reads what the window shows, including whatever the native
    // control paints itself. For that the form had to be shown first, and the DC has to be given
    // back after the copy.
    HDC screen = GetDC(combo->Handle());
    BitBlt(shown.Dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(combo->Handle(), screen);
    const RECT all{0, 0, client.right, client.bottom};
    EXPECT_GT(shown.CountPixels(GetSysColor(c.text), all), 10);
  }
}

}  // namespace
}  // namespace fontcombo_test
