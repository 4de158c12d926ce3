// The program's two icons load at every size they carry, the PNG-compressed
// true-colour images included, and show their picture there: Windows picks the
// image by size from the icon's directory, so an image it cannot decode
// fails the load at that size only (at that screen density only).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "forms/handles.h"
#include "resources/resource_ids.h"

namespace {

// Loads both program icons at each size in the table and judges them by their pixels. A row's icon
// is loaded at its exact size, its colour bitmap is measured, and then it is drawn once on black
// and once on white. Comparing the two drawings sorts the pixels into opaque and transparent, and
// the opaque ones go through the colour rule that the row's Picture value selects. The limits are
// fractions of the icon's area, so the same checks serve 16 pixels and 256.
enum class Picture { kYellowGlyph, kGreySpanner };

struct IconCase {
  const char* label;
  const wchar_t* name;
  int size;
  Picture picture;
};

// The icon drawn over one plain colour, as 0x00RRGGBB pixels.
std::vector<std::uint32_t> DrawnOver(HICON icon, int size, COLORREF background) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size;
  // A negative height makes the bitmap top-down, and 32 bits a pixel leave no padding between
  // rows, so the pixels can be copied out below as one run of size * size values.
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  void* bits = nullptr;
  forms::UniqueBitmap bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return {};
  forms::ScopedSelect select(dc.Get(), bitmap.Get());
  // The stock DC_BRUSH paints in the colour set here, so there is no brush to create or delete.
  SetDCBrushColor(dc.Get(), background);
  const RECT all{0, 0, size, size};
  FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  // GDI may still hold drawing calls in a batch; without the flush, the bits read directly below
  // could be from before the icon was drawn.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  return {pixels, pixels + static_cast<std::size_t>(size) * static_cast<std::size_t>(size)};
}

// 0xFFFF00 counts as yellow; 0x808080 counts as grey, while pure black and pure white fall outside
// the grey range.
bool IsPictureColour(Picture picture, std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  if (picture == Picture::kYellowGlyph) return r > 200 && g > 200 && b < 80;
  return r == g && g == b && r > 64 && r < 240;
}

TEST(IconResourcesTest, EveryStoredSizeLoadsAndShowsItsPicture) {
  const IconCase cases[] = {
      {"main 16 (256 colours)", L"MAINICON", 16, Picture::kYellowGlyph},
      {"main 20 (PNG)", L"MAINICON", 20, Picture::kYellowGlyph},
      {"main 24 (PNG)", L"MAINICON", 24, Picture::kYellowGlyph},
      {"main 32 (PNG)", L"MAINICON", 32, Picture::kYellowGlyph},
      {"main 40 (PNG)", L"MAINICON", 40, Picture::kYellowGlyph},
      {"main 48 (PNG)", L"MAINICON", 48, Picture::kYellowGlyph},
      {"main 64 (PNG)", L"MAINICON", 64, Picture::kYellowGlyph},
      {"main 256 (PNG)", L"MAINICON", 256, Picture::kYellowGlyph},
      {"settings 16 (16 colours)", MAKEINTRESOURCEW(resources::kSettingsIconId), 16, Picture::kGreySpanner},
      {"settings 20 (PNG)", MAKEINTRESOURCEW(resources::kSettingsIconId), 20, Picture::kGreySpanner},
      {"settings 24 (PNG)", MAKEINTRESOURCEW(resources::kSettingsIconId), 24, Picture::kGreySpanner},
      {"settings 32 (16 colours)", MAKEINTRESOURCEW(resources::kSettingsIconId), 32, Picture::kGreySpanner},
      {"settings 40 (PNG)", MAKEINTRESOURCEW(resources::kSettingsIconId), 40, Picture::kGreySpanner},
      {"settings 48 (PNG)", MAKEINTRESOURCEW(resources::kSettingsIconId), 48, Picture::kGreySpanner},
      {"settings 64 (PNG)", MAKEINTRESOURCEW(resources::kSettingsIconId), 64, Picture::kGreySpanner},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Loaded without LR_SHARED, the icon belongs to the caller, so each turn of the loop has to
    // destroy its own.
    forms::UniqueIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), c.name, IMAGE_ICON, c.size, c.size, LR_DEFAULTCOLOR)));
    ASSERT_TRUE(icon) << "LoadImageW failed, error " << GetLastError();

    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon.Get(), &parts));
    // GetIconInfo hands over copies of both bitmaps, so they get owners before the next ASSERT can
    // leave the test.
    forms::UniqueBitmap colour(parts.hbmColor);
    forms::UniqueBitmap mask(parts.hbmMask);
    BITMAP bitmap{};
    ASSERT_TRUE(colour);
    ASSERT_NE(GetObjectW(colour.Get(), sizeof(bitmap), &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, c.size);
    EXPECT_EQ(bitmap.bmHeight, c.size);

    // Opaque pixels look the same on black and on white, transparent ones
    // take the background: both icons have some of each.
    const auto onBlack = DrawnOver(icon.Get(), c.size, RGB(0, 0, 0));
    const auto onWhite = DrawnOver(icon.Get(), c.size, RGB(255, 255, 255));
    // If neither drawing could be made, both sizes are 0 and this passes, but the opaque count of
    // 0 then fails its limit.
    ASSERT_EQ(onBlack.size(), onWhite.size());
    int opaque = 0, transparent = 0, pictureColoured = 0;
    for (std::size_t i = 0; i < onBlack.size(); ++i) {
      // A half-transparent edge pixel differs between the drawings without being pure background,
      // so it lands in neither count.
      if (onBlack[i] == onWhite[i]) {
        ++opaque;
        if (IsPictureColour(c.picture, onBlack[i])) ++pictureColoured;
      } else if (onBlack[i] == 0 && onWhite[i] == 0xFFFFFF) {
        ++transparent;
      }
    }
    const int area = c.size * c.size;
    // For 16 pixels the area is 256, so more than 12 pixels must be opaque and more than 51
    // transparent.
    EXPECT_GT(opaque, area / 20);
    EXPECT_GT(transparent, area / 5);
    EXPECT_GT(pictureColoured, opaque / 4) << "of " << opaque << " opaque pixels";
  }
}

}  // namespace
