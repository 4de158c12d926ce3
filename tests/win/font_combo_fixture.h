// A window to put font name combo boxes on, a catalogue of made-up faces
// of every kind, and a 32-bit bitmap to draw items into and read back.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/font_flags.h"
#include "fontcombo/font_name_combo_box.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/handles.h"

namespace fontcombo_test {

class ComboTestForm : public forms::TForm {
 public:
  explicit ComboTestForm(forms::TApplication& application) : TForm(application, Design()) { CreateHandle(); }

 private:
  static forms::FormDesign Design() {
    forms::FormDesign design;
    design.caption = L"font name combo box";
    design.style = WS_OVERLAPPEDWINDOW;
    design.bounds = {40, 40, 560, 460};
    return design;
  }
};

inline std::uint32_t CharSet(std::uint8_t charSet) {
  return static_cast<std::uint32_t>(charSet) << core::FontFlags::kCharSetShift;
}

// Sorted as the catalogue is. With the default filters (all but vertical
// faces) every face but "@Vertical" is listed.
inline std::vector<core::FontFace> MadeUpCatalogue() {
  namespace F = core::FontFlags;
  return {
      {u"@Vertical", F::kTrueType | CharSet(core::kShiftJisCharSet)},
      {u"Arial", F::kTrueType},
      {u"Courier", F::kRaster | F::kFixedPitch},
      {u"Device Face", F::kDevice | F::kOnPrinter | F::kPrinterOnly},
      {u"Gothic", F::kTrueType | CharSet(core::kShiftJisCharSet)},
      {u"Mincho", F::kTrueType | F::kOnPrinter},
      {u"Symbol", F::kTrueType | CharSet(core::kSymbolCharSet)},
      {u"Vector", F::kVector},
  };
}

// The application and the form every test of these suites works in.
class ComboTest : public testing::Test {
 protected:
  ComboTest() { application_.Initialize(); }

  std::unique_ptr<fontcombo::TFontNameComboBox> MakeCombo(const std::vector<core::FontFace>& catalogue) {
    auto combo = std::make_unique<fontcombo::TFontNameComboBox>(*form_, catalogue);
    combo->SetBounds(8, 8, 240, 22);
    return combo;
  }

  std::vector<std::wstring> ItemNames(const fontcombo::TFontNameComboBox& combo) const {
    std::vector<std::wstring> names;
    for (int i = 0; i < combo.ItemCount(); ++i) names.push_back(combo.ItemText(i));
    return names;
  }

  forms::TApplication application_;
  std::unique_ptr<ComboTestForm> form_ = std::make_unique<ComboTestForm>(application_);
};

// A top-down 32 bits per pixel DIB selected into a memory DC.
class PixelBitmap {
 public:
  PixelBitmap(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<const std::uint32_t*>(bits);
    previous_ = SelectObject(dc_.Get(), bitmap_.Get());
  }
  ~PixelBitmap() { SelectObject(dc_.Get(), previous_); }
  PixelBitmap(const PixelBitmap&) = delete;
  PixelBitmap& operator=(const PixelBitmap&) = delete;

  HDC Dc() const { return dc_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // As a COLORREF (0x00BBGGRR), to compare with GetSysColor.
  COLORREF Pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t p = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  int CountPixels(COLORREF color, const RECT& area) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += Pixel(x, y) == color ? 1 : 0;
    }
    return count;
  }

  // The first column of `area`, from the left, holding a pixel other than
  // `background`; area.right when there is none.
  int FirstColumnNotOf(COLORREF background, const RECT& area) const {
    for (int x = area.left; x < area.right; ++x) {
      for (int y = area.top; y < area.bottom; ++y) {
        if (Pixel(x, y) != background) return x;
      }
    }
    return area.right;
  }

  // Positions where the two bitmaps differ (same size expected).
  int DifferingPixels(const PixelBitmap& other) const {
    int count = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) count += Pixel(x, y) != other.Pixel(x, y) ? 1 : 0;
    }
    return count;
  }

 private:
  int width_;
  int height_;
  forms::UniqueDc dc_;
  forms::UniqueBitmap bitmap_;
  const std::uint32_t* bits_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Has the combo box's form draw one item into `target`, as the list box
// asks for it: through WM_DRAWITEM to the parent.
inline void DrawThroughForm(const fontcombo::TFontNameComboBox& combo, const PixelBitmap& target, int index,
                            UINT state) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = static_cast<UINT>(combo.Id());
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hwndItem = combo.Handle();
  item.hDC = target.Dc();
  item.rcItem = {0, 0, target.Width(), target.Height()};
  SendMessageW(GetParent(combo.Handle()), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace fontcombo_test
