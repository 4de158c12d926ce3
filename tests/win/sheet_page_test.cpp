// A page drawn as the preview draws it (each row's character drawn once
// beside the page and put into its model and trace copies) against the same
// page drawn as a printer gets it (every box's strokes drawn in it): the
// same pixels, at sizes whose boxes come out a pixel wider or narrower than
// one another, after the preview's size changed, with the facts under the
// models, and for a character without strokes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "core/sheet_layout.h"
#include "forms/handles.h"
#include "kanji/kanji_facts.h"
#include "kanji/stroke_data_file.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_page.h"
#include "sheet/text_ink.h"
#include "test_files.h"
#include "window_pixels.h"

namespace {

// A page of `height` pixels drawn on a DIB of its own, as the preview does
// (white paper, the page's millimetres scaled to fill it).
std::vector<std::uint32_t> DrawPage(const sheet::SheetContent& content, const core::SheetLayout& layout, int height,
                                    sheet::SheetStrokeImage* image) {
  const double dots = height / 297.0;
  const int width = static_cast<int>(210 * dots);
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  forms::UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  {
    forms::ScopedSelect selected(dc.Get(), bitmap.Get());
    const RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    core::SheetDeviceScale scale;
    scale.dotsX = scale.dotsY = dots;
    const sheet::SheetWords words{L"名前", L"日付", L"書き順: KanjiVG (CC BY-SA 3.0)"};
    sheet::DrawSheetPage(dc.Get(), scale, layout, content, words, 0, image);
    GdiFlush();
  }
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  return {pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
}

TEST(SheetPageTest, TheCopiedStrokesAreThePixelsOfStrokesDrawnInEachBox) {
  display::StrokeData strokes(testing_files::BesideProgram(L"..\\strokes.dat"));
  display::KanjiData kanji(testing_files::BesideProgram(L"..\\kanjidic.dat"));
  ASSERT_EQ(strokes.Table().State(), core::KanjiDataState::kOk);
  // Few strokes and many, a kana, and a sign the stroke data does not have
  // (drawn whole in the face, no copies).
  const std::vector<char32_t> characters{U'一', U'鬱', U'右', U'あ', U'★', U'薔', U'森', U'火'};
  for (const bool info : {false, true}) {
    SCOPED_TRACE(info ? "with the facts" : "without the facts");
    sheet::SheetRequest request{characters, L"test", info, L"ＭＳ ゴシック", L"ＭＳ ゴシック"};
    const sheet::SheetContent content = sheet::MakeSheetContent(request, strokes, kanji);
    const core::SheetLayout layout = *core::SheetLayout::ForPaper({210, 297, 4.2, 4.2, 4.2, 4.2}, info);
    // One image for every size, as the preview keeps it while it is resized.
    sheet::SheetStrokeImage image;
    for (const int height : {1000, 1163, 777, 1411, 1000}) {
      SCOPED_TRACE(testing::Message() << "page " << height << " pixels high");
      const std::vector<std::uint32_t> copied = DrawPage(content, layout, height, &image);
      const std::vector<std::uint32_t> drawn = DrawPage(content, layout, height, nullptr);
      EXPECT_EQ(testing_pixels::Differing(copied, drawn), 0u);
      std::size_t ink = 0;
      for (const std::uint32_t pixel : copied) ink += (pixel & 0xFFFFFF) != 0xFFFFFF;
      EXPECT_GT(ink, copied.size() / 100) << "the page holds the rows' strokes, frames and words";
    }
  }
}

// A printer's text is filled as the glyphs' outlines. Where outlines
// overlap (faces that build a glyph of strokes laid over one another, here
// two figures in one path), the overlap is ink: the winding rule, not the
// alternate one, which leaves it a hole.
TEST(SheetPageTest, OverlappingOutlinesFillWithoutAHole) {
  constexpr int kSide = 60;
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  forms::UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  forms::ScopedSelect selected(dc.Get(), bitmap.Get());
  const RECT all{0, 0, kSide, kSide};
  FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_EQ(GetPolyFillMode(dc.Get()), ALTERNATE) << "a DC starts with the alternate rule";
  {
    sheet::TextInk ink(dc.Get(), RGB(0, 0, 0), /*outlines=*/true);
    Rectangle(dc.Get(), 5, 5, 40, 40);
    Rectangle(dc.Get(), 20, 20, 55, 55);
  }
  GdiFlush();
  EXPECT_EQ(GetPolyFillMode(dc.Get()), ALTERNATE) << "the DC's rule is left as it was";
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const auto at = [&](int x, int y) { return pixels[y * kSide + x] & 0xFFFFFF; };
  EXPECT_EQ(at(10, 10), 0u) << "the first figure alone";
  EXPECT_EQ(at(50, 50), 0u) << "the second figure alone";
  EXPECT_EQ(at(30, 30), 0u) << "where they overlap";
  EXPECT_EQ(at(50, 10), 0xFFFFFFu) << "outside both";
}

int CALLBACK CollectFont(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM fonts) {
  if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
    reinterpret_cast<std::vector<LOGFONTW>*>(fonts)->push_back(
        reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont);
  }
  return 1;
}

// Every font a page asks for, read from the page drawn into a metafile: the
// title, the labels, the numbers, the readings, the glyph of a character
// without strokes. Each asks for the Japanese character set, so that a face
// missing on an English system falls back to one with Japanese (else its
// kanji and kana are empty boxes, on paper above all, where the text is its
// outlines and no other font is linked in).
TEST(SheetPageTest, EveryFontOfAPageAsksForTheJapaneseCharacterSet) {
  display::StrokeData strokes(testing_files::BesideProgram(L"..\\strokes.dat"));
  display::KanjiData kanji(testing_files::BesideProgram(L"..\\kanjidic.dat"));
  ASSERT_EQ(strokes.Table().State(), core::KanjiDataState::kOk);
  const sheet::SheetRequest request{{U'薔', U'★'}, L"薔薇", true, L"ミハルカにない書体", L"ミハルカにない文字"};
  const sheet::SheetContent content = sheet::MakeSheetContent(request, strokes, kanji);
  const core::SheetLayout layout = *core::SheetLayout::ForPaper({210, 297, 4.2, 4.2, 4.2, 4.2}, true);
  const RECT frame{0, 0, 21000, 29700};  // the paper, in 0.01 mm
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  ASSERT_NE(recording, nullptr);
  core::SheetDeviceScale scale;
  scale.dotsX = GetDeviceCaps(recording, HORZRES) / static_cast<double>(GetDeviceCaps(recording, HORZSIZE));
  scale.dotsY = GetDeviceCaps(recording, VERTRES) / static_cast<double>(GetDeviceCaps(recording, VERTSIZE));
  const sheet::SheetWords words{L"名前", L"日付", L"書き順: KanjiVG (CC BY-SA 3.0)"};
  sheet::DrawSheetPage(recording, scale, layout, content, words, 0);
  const std::unique_ptr<std::remove_pointer_t<HENHMETAFILE>, decltype(&DeleteEnhMetaFile)> page(
      CloseEnhMetaFile(recording), &DeleteEnhMetaFile);
  ASSERT_NE(page, nullptr);
  std::vector<LOGFONTW> fonts;
  EnumEnhMetaFile(nullptr, page.get(), &CollectFont, &fonts, nullptr);
  ASSERT_FALSE(fonts.empty()) << "the page selected no font";
  bool face = false, textFace = false;
  for (const LOGFONTW& font : fonts) {
    SCOPED_TRACE(testing::Message() << "a font of " << font.lfHeight << " pixels");
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    face = face || std::wstring(font.lfFaceName) == request.face;
    textFace = textFace || std::wstring(font.lfFaceName) == request.textFace;
  }
  EXPECT_TRUE(face) << "the glyph of the character without strokes";
  EXPECT_TRUE(textFace) << "the words";
}

}  // namespace
