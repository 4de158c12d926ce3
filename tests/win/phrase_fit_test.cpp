// "Fit the whole phrase" on the display window, against the real font
// measure: with it on, the whole phrase fits the box's text area at the
// largest size not above the height rule, a single kanji still fills the
// height, and the size keeps up with typing and resizing; with it off the
// height rule alone, as always. The menu item stores its state only when
// the user toggles it.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/font_size.h"
#include "display/main_form.h"
#include "forms/application.h"
#include "forms/handles.h"
#include "display_fixture.h"
#include "test_files.h"

namespace {

constexpr wchar_t kTwenty[] = L"春眠暁を覚えず処処啼鳥を聞く夜来風雨の声";

class PhraseFitTest : public DisplayTest {
 protected:
  // The display shown, fitting the whole phrase or not.
  display::TfrmMain& Start(bool fit) {
    display::TfrmMain& form = DisplayTest::Start(fit ? "[Fit]\r\nis=1\r\n" : nullptr);
    form.mnuShowClick();
    return form;
  }

  static int HeightRule(display::TfrmMain& form) {
    return core::FontPointsForClientHeight(form.ClientHeight(), form.Dpi());
  }
  // The room the box gives its text now (its formatting rectangle).
  static int TextArea(display::TfrmMain& form) {
    RECT format{};
    SendMessageW(form.edt.Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return format.right - format.left;
  }
  // Width of the box's text in the font the box has, or in its face at
  // `points`.
  static int Extent(display::TfrmMain& form, int points = 0) {
    const std::wstring text = form.edt.Text();
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(form.edt.Handle(), WM_GETFONT, 0, 0));
    forms::UniqueFont made;
    if (points > 0) {
      LOGFONTW logFont = form.edt.Font().LogFont(form.Dpi());
      logFont.lfHeight = -core::CharacterHeightForPoints(points, form.Dpi());
      made.Reset(CreateFontIndirectW(&logFont));
      font = made.Get();
    }
    HDC dc = GetDC(form.edt.Handle());
    SIZE size{};
    {
      forms::ScopedSelect select(dc, font);
      GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    }
    ReleaseDC(form.edt.Handle(), dc);
    return size.cx;
  }
  // The box shows its text from the first character: nothing scrolled out
  // on the left, with the caret at the end as after typing.
  static bool ShowsFromTheStart(display::TfrmMain& form) {
    const int length = static_cast<int>(form.edt.Text().size());
    if (length == 0) return true;
    SendMessageW(form.edt.Handle(), EM_SETSEL, length, length);
    RECT format{};
    SendMessageW(form.edt.Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto first = static_cast<DWORD>(SendMessageW(form.edt.Handle(), EM_POSFROMCHAR, 0, 0));
    return static_cast<short>(LOWORD(first)) >= format.left;
  }

  void ExpectFitted(display::TfrmMain& form) {
    const int size = form.edt.Font().Size();
    const int rule = HeightRule(form);
    EXPECT_LE(size, rule);
    EXPECT_LE(Extent(form), TextArea(form)) << "at " << size << " pt";
    if (size < rule) {
      EXPECT_GT(Extent(form, size + 1), TextArea(form)) << "the largest size that fits: " << size << " pt";
    }
    EXPECT_TRUE(ShowsFromTheStart(form));
  }
};

TEST_F(PhraseFitTest, OnTheWholePhraseFitsAndAShortOneKeepsTheHeightRule) {
  auto& form = Start(true);
  ASSERT_EQ(form.Width(), 442);
  ASSERT_EQ(form.Height(), 155);
  const struct {
    const char* label;
    const wchar_t* text;
    bool heightRule;  // the size is exactly the height rule's
  } rows[] = {
      {"a single kanji fills the height", L"鬱", true},
      {"an empty box: the height rule", L"", true},
      {"twenty characters", kTwenty, false},
      {"outside the BMP", L"𠮷野家𠮷野家𠮷野家𠮷野家𠮷野家𠮷野家", false},
      {"a long Latin phrase", L"The quick brown fox jumps over the lazy dog", false},
      {"two kanji", L"薔薇", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    form.edt.SetText(row.text);
    if (row.heightRule) {
      EXPECT_EQ(form.edt.Font().Size(), HeightRule(form));
    } else {
      EXPECT_LT(form.edt.Font().Size(), HeightRule(form));
    }
    ExpectFitted(form);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PhraseFitTest, ItKeepsUpWithResizing) {
  auto& form = Start(true);
  form.edt.SetText(kTwenty);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const struct {
    const char* label;
    int width, height;
  } sizes[] = {{"maximised", work.right - work.left, work.bottom - work.top},
               {"wide and low", work.right - work.left, 120},
               {"narrow and tall", 300, 500},
               {"small", 200, 80},
               {"the default", 442, 155}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.label);
    form.SetBounds(work.left, work.top, s.width, s.height);
    ExpectFitted(form);
  }
}

TEST_F(PhraseFitTest, ItKeepsUpWithTyping) {
  auto& form = Start(true);
  form.edt.SetFocus();
  int last = HeightRule(form);
  for (const wchar_t* c = kTwenty; *c; ++c) {
    SCOPED_TRACE(testing::Message() << "typed " << (c - kTwenty + 1));
    SendMessageW(form.edt.Handle(), WM_CHAR, *c, 1);
    EXPECT_EQ(form.edt.Text(), std::wstring(kTwenty, static_cast<std::size_t>(c - kTwenty + 1)));
    EXPECT_LE(form.edt.Font().Size(), last) << "a longer phrase is never larger";
    last = form.edt.Font().Size();
    ExpectFitted(form);
  }
  EXPECT_LT(last, HeightRule(form));
  // Deleting it again gives the height back.
  SendMessageW(form.edt.Handle(), EM_SETSEL, 1, -1);
  SendMessageW(form.edt.Handle(), WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(form.edt.Text(), L"春");
  EXPECT_EQ(form.edt.Font().Size(), HeightRule(form));
}

TEST_F(PhraseFitTest, OffTheHeightRuleAloneAsAlways) {
  auto& form = Start(false);
  EXPECT_FALSE(form.mnuFit->Checked());
  form.edt.SetText(kTwenty);
  EXPECT_EQ(form.edt.Font().Size(), HeightRule(form));
  EXPECT_GT(Extent(form), TextArea(form)) << "the phrase runs past the box, as it always did";
  form.SetBounds(20, 20, 600, 200);
  EXPECT_EQ(form.edt.Font().Size(), HeightRule(form));
}

TEST_F(PhraseFitTest, TheMenuItemAppliesAtOnceAndIsStoredOnlyWhenToggled) {
  auto& form = Start(false);
  form.edt.SetText(kTwenty);
  const int heightRule = HeightRule(form);
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), "") << "nothing stored before the user toggles it";

  form.mnuFit->Click();
  EXPECT_TRUE(form.mnuFit->Checked());
  EXPECT_LT(form.edt.Font().Size(), heightRule) << "applied at once";
  ExpectFitted(form);
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), "[Fit]\r\nis=1\r\n");

  form.mnuFit->Click();
  EXPECT_FALSE(form.mnuFit->Checked());
  EXPECT_EQ(form.edt.Font().Size(), heightRule);
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini"), "[Fit]\r\nis=0\r\n");

  // Read back at the next start, as the other switches are.
  form.mnuFit->Click();
  application_.reset();
  auto& again = Start(false);
  EXPECT_TRUE(again.mnuFit->Checked());
}

}  // namespace
