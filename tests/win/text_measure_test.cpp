// The display's one text-measuring DC: the widths and line heights it gives
// are those of the font measured on a DC of its own, it makes a font only
// when the description changes, and it leaves no GDI object behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <iterator>
#include <string>

#include "forms/handles.h"
#include "forms/text_measure.h"
#include "gdi_objects.h"

namespace {

LOGFONTW Face(const wchar_t* name, int height) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfCharSet = DEFAULT_CHARSET;
  wcsncpy_s(font.lfFaceName, std::size(font.lfFaceName), name, _TRUNCATE);
  return font;
}

// The same measurement made the plain way: a DC and a font of its own.
SIZE Plain(const LOGFONTW& face, const std::wstring& text, TEXTMETRICW& metrics) {
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  forms::UniqueFont font(CreateFontIndirectW(&face));
  forms::ScopedSelect select(dc.Get(), font.Get());
  SIZE size{};
  GetTextExtentPoint32W(dc.Get(), text.data(), static_cast<int>(text.size()), &size);
  GetTextMetricsW(dc.Get(), &metrics);
  return size;
}

TEST(TextMeasureTest, GivesWhatAFontOfItsOwnGives) {
  forms::TextMeasure measure;
  const struct {
    const char* label;
    const wchar_t* face;
    int height;
    const wchar_t* text;
  } rows[] = {
      {"kanji, large", L"IPAPGothic", 300, L"薔薇"},
      {"Latin, small", L"IPAPGothic", 12, L"The quick brown fox"},
      {"outside the BMP", L"IPAGothic", 48, L"𠮷野家"},
      {"empty", L"IPAGothic", 48, L""},
      {"the same face again at another size", L"IPAPGothic", 13, L"The quick brown fox"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const LOGFONTW face = Face(row.face, row.height);
    TEXTMETRICW metrics{};
    const SIZE plain = Plain(face, row.text, metrics);
    EXPECT_EQ(measure.Width(face, row.text), plain.cx);
    EXPECT_EQ(measure.LineHeight(face), metrics.tmHeight);
  }
}

TEST(TextMeasureTest, MakesAFontOnlyWhenTheDescriptionChanges) {
  forms::TextMeasure measure;
  const LOGFONTW small = Face(L"IPAPGothic", 20);
  const LOGFONTW large = Face(L"IPAPGothic", 200);
  measure.Width(small, L"鬱");
  measure.LineHeight(small);
  measure.Width(small, L"薔薇");
  EXPECT_EQ(measure.FontsMade(), 1);
  measure.Width(large, L"鬱");
  EXPECT_EQ(measure.FontsMade(), 2);
  measure.LineHeight(small);
  EXPECT_EQ(measure.FontsMade(), 3);
}

TEST(TextMeasureTest, LeavesNoObjectBehind) {
  // A DC and fonts made and let go a thousand times: a leak of either would
  // run the process's GDI objects up by a thousand.
  if (!test_gdi::GdiObjects::CountWorks()) GTEST_SKIP() << "no way to count this process's GDI objects here";
  const int before = test_gdi::GdiObjects::Count();
  for (int i = 0; i < 1000; ++i) {
    forms::TextMeasure measure;
    measure.Width(Face(L"IPAPGothic", 10 + i % 50), L"鬱");
    measure.Width(Face(L"IPAPGothic", 11 + i % 50), L"鬱");
  }
  EXPECT_EQ(test_gdi::GdiObjects::Count(), before);
}

}  // namespace
