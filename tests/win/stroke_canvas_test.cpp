// Playing the strokes in the display window: the menu item and F5, the
// canvas's keys and window text, going back to the text, what it draws
// against the strokes rasterised independently, and no timer once it stops.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/stroke_data.h"
#include "display/main_form.h"
#include "display_fixture.h"
#include "process_memory.h"
#include "forms/application.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "kanji/stroke_canvas.h"
#include "fixtures/heavy_strokes.h"
#include "message_recorder.h"
#include "window_pixels.h"
#include "oracles/naive_stroke_raster.h"
#include "resources/resource_ids.h"
#include "test_files.h"

namespace {

// The build leaves strokes.dat beside the program, one folder up.
const wchar_t kStrokesFile[] = L"..\\strokes.dat";
constexpr COLORREF kBack = RGB(0, 0, 255);
constexpr COLORREF kFore = RGB(255, 255, 0);
const char kLook[] = "[Color]\r\nBack=16711680\r\nFore=65535\r\n";

// The canvas's pixels, drawn into a bitmap of our own as it paints itself.
using Pixels = testing_pixels::WindowPixels;
using testing_pixels::Capture;

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// Inked: nearer the text colour than the background by a margin. An
// antialiased edge counts from a little over half its coverage, near what
// the rasteriser's pixel centres give; the strokes' numbers, drawn halfway
// between the two colours, do not count.
naive::Raster InkOf(const Pixels& pixels) {
  naive::Raster raster = naive::EmptyRaster(pixels.width, pixels.height);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const COLORREF c = pixels.At(x, y);
      raster.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)] =
          Distance(c, kFore) + 60 < Distance(c, kBack);
    }
  }
  return raster;
}

class StrokeCanvasTest : public DisplayTest {
 protected:
  display::TfrmMain& Open(const wchar_t* text, const wchar_t* strokesFile = kStrokesFile) {
    auto& form = Start(kLook);
    form.kanji.Strokes() = display::StrokeData(testing_files::BesideProgram(strokesFile));
    form.mnuShowClick();
    form.SetBounds(20, 20, 700, 300);
    form.edt.SetText(text);
    application_->ProcessMessages();
    return form;
  }
  static display::TStrokeCanvas& Canvas(display::TfrmMain& form) { return form.kanji.canvas; }
  static std::wstring CanvasText(display::TfrmMain& form) {
    wchar_t text[64]{};
    GetWindowTextW(Canvas(form).Handle(), text, static_cast<int>(std::size(text)));
    return text;
  }
  static void Key(display::TfrmMain& form, WPARAM key) { SendMessageW(Canvas(form).Handle(), WM_KEYDOWN, key, 0); }
  static std::vector<core::StrokePath> StrokesOf(char32_t c) {
    return core::StrokeTable(testing_files::ReadBytes(kStrokesFile)).Find(c).value_or(std::vector<core::StrokePath>{});
  }
};

TEST_F(StrokeCanvasTest, TheItemComesAfterStrokeOrderAndIsGreyedWithoutUsableData) {
  const struct {
    const char* label;
    const wchar_t* file;
    const char* contents;  // nullptr: no file
    bool usable;
  } cases[] = {
      {"the shipped file", kStrokesFile, nullptr, true},
      {"no file", L"no-strokes.dat", nullptr, false},
      {"a damaged file", L"damaged-strokes.dat", "MHSTROK\0 not a table", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.contents) testing_files::WriteBytes(c.file, c.contents);
    auto& form = Open(L"鬱", c.file);
    auto& items = form.pm.Items();
    std::size_t strokeOrder = 0;
    for (std::size_t i = 0; i < items.Count(); ++i) {
      if (&items.Items(i) == form.mnuStrokeOrder) strokeOrder = i;
    }
    ASSERT_LT(strokeOrder + 1, items.Count());
    EXPECT_EQ(&items.Items(strokeOrder + 1), form.mnuPlayStrokes);
    form.kanji.UpdatePlayItem(*form.mnuPlayStrokes);
    EXPECT_EQ(form.mnuPlayStrokes->Enabled(), c.usable);
    EXPECT_EQ(form.mnuPlayStrokes->Caption(), forms::LoadText(c.usable ? IDS_PLAY_STROKES : IDS_PLAY_STROKES_NO_DATA));
    // Without data the box stays.
    form.mnuPlayStrokesClick();
    EXPECT_EQ(Canvas(form).Visible(), c.usable);
    EXPECT_EQ(form.edt.Visible(), !c.usable);
    if (c.contents) testing_files::Remove(c.file);
    application_.reset();
  }
}

// A strokes.dat the reader takes as sound but whose character would
// flatten into more points than a play may hold is damaged: the play is
// refused with that said once, the box stays, and the item is greyed from
// then on as for any damaged file.
TEST_F(StrokeCanvasTest, ACharacterTooHeavyToPlayIsADamagedFile) {
  testing_files::WriteBytes(L"heavy-strokes.dat", fixtures::HeavyStrokesFile(U'一', 5));
  auto& form = Open(L"一", L"heavy-strokes.dat");
  form.kanji.UpdatePlayItem(*form.mnuPlayStrokes);
  ASSERT_TRUE(form.mnuPlayStrokes->Enabled()) << "the file reads as sound";
  SendMessageW(form.edt.Handle(), WM_KEYDOWN, VK_F5, 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].rfind(forms::LoadText(IDS_STROKE_DATA_DAMAGED), 0), 0u) << errors_[0].size();
  EXPECT_FALSE(Canvas(form).Visible());
  EXPECT_TRUE(form.edt.Visible());
  form.kanji.UpdatePlayItem(*form.mnuPlayStrokes);
  EXPECT_FALSE(form.mnuPlayStrokes->Enabled());
  EXPECT_EQ(form.mnuPlayStrokes->Caption(), forms::LoadText(IDS_PLAY_STROKES_NO_DATA));
  application_.reset();
  testing_files::Remove(L"heavy-strokes.dat");
}

TEST_F(StrokeCanvasTest, F5InTheBoxPlaysTheFirstFourDifferentCharacters) {
  auto& form = Open(L" 薔薇薔薇の花と鬱");
  SendMessageW(form.edt.Handle(), WM_KEYDOWN, VK_F5, 0);
  ASSERT_TRUE(Canvas(form).Visible());
  EXPECT_FALSE(form.edt.Visible());
  EXPECT_EQ(GetFocus(), Canvas(form).Handle());
  EXPECT_TRUE(Canvas(form).TimerRunning());
  const std::size_t total = StrokesOf(U'薔').size() + StrokesOf(U'薇').size() + StrokesOf(U'の').size() +
                            StrokesOf(U'花').size();
  EXPECT_EQ(CanvasText(form), L"薔薇の花 0/" + std::to_wstring(total));
  // The canvas takes the box's place.
  EXPECT_EQ(Canvas(form).Width(), form.edt.Width());
  EXPECT_EQ(Canvas(form).Height(), form.edt.Height());
}

// GDI+ and what it loads would cost every start time and memory; most runs
// of the program never play the strokes.
TEST_F(StrokeCanvasTest, GdiplusIsLoadedAtTheFirstPlayNotWithTheWindow) {
  ASSERT_EQ(GetModuleHandleW(L"gdiplus.dll"), nullptr) << "loaded before the window was made";
  auto& form = Open(L"鬱");
  EXPECT_EQ(GetModuleHandleW(L"gdiplus.dll"), nullptr);
  SendMessageW(form.edt.Handle(), WM_KEYDOWN, VK_F5, 0);
  ASSERT_TRUE(Canvas(form).Visible());
  UpdateWindow(Canvas(form).Handle());
  EXPECT_NE(GetModuleHandleW(L"gdiplus.dll"), nullptr);
}

TEST_F(StrokeCanvasTest, TheKeysMoveByWholeStrokesAndNameWhatIsShown) {
  auto& form = Open(L"鬱");
  form.mnuPlayStrokesClick();
  const struct {
    WPARAM key;
    const wchar_t* text;
    bool timer;
  } steps[] = {
      {VK_END, L"鬱 29/29", false},   {VK_HOME, L"鬱 0/29", false},   {VK_RIGHT, L"鬱 1/29", false},
      {VK_RIGHT, L"鬱 2/29", false},  {VK_RIGHT, L"鬱 3/29", false},  {VK_LEFT, L"鬱 2/29", false},
      {VK_SPACE, L"鬱 2/29", true},   {VK_SPACE, L"鬱 2/29", false},  {VK_END, L"鬱 29/29", false},
      {VK_SPACE, L"鬱 0/29", true},   {VK_HOME, L"鬱 0/29", false},   {VK_LEFT, L"鬱 0/29", false},
      {VK_F5, L"鬱 0/29", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << step.key);
    Key(form, step.key);
    EXPECT_EQ(CanvasText(form), step.text);
    EXPECT_EQ(Canvas(form).TimerRunning(), step.timer);
  }
  // A click pauses and resumes.
  SendMessageW(Canvas(form).Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(Canvas(form).TimerRunning());
  SendMessageW(Canvas(form).Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(Canvas(form).TimerRunning());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StrokeCanvasTest, EscDoubleClickAndTypingGoBackToTheTextAsItWas) {
  const struct {
    const char* label;
    UINT message;
    WPARAM wParam;
    const wchar_t* text;
  } cases[] = {
      {"Esc", WM_KEYDOWN, VK_ESCAPE, L"薔薇"},
      {"a double click", WM_LBUTTONDBLCLK, MK_LBUTTON, L"薔薇"},
      {"a typed letter, kept", WM_CHAR, L'a', L"薔薇a"},
      {"a typed kana, kept", WM_CHAR, L'の', L"薔薇の"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& form = Open(L"薔薇");
    form.mnuPlayStrokesClick();
    ASSERT_TRUE(Canvas(form).Visible());
    SendMessageW(Canvas(form).Handle(), c.message, c.wParam, 0);
    EXPECT_FALSE(Canvas(form).Visible());
    EXPECT_FALSE(Canvas(form).TimerRunning());
    EXPECT_TRUE(form.edt.Visible());
    EXPECT_EQ(GetFocus(), form.edt.Handle());
    EXPECT_EQ(form.edt.Text(), c.text);
    EXPECT_TRUE(form.Visible());
    application_.reset();
  }
}

TEST_F(StrokeCanvasTest, EscReachesTheCanvasNotTheFormsCancelButton) {
  auto& form = Open(L"鬱");
  form.mnuPlayStrokesClick();
  // As a real key press comes: through the application's key handling.
  PostMessageW(Canvas(form).Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  application_->ProcessMessages();
  EXPECT_TRUE(form.Visible()) << "Esc on the canvas hid the window";
  EXPECT_FALSE(Canvas(form).Visible());
  EXPECT_EQ(form.edt.Text(), L"鬱");
}

TEST_F(StrokeCanvasTest, AtEndTheStrokesCoverWhatAnIndependentRasterisationInks) {
  const struct {
    const wchar_t* text;
    std::u32string characters;
  } cases[] = {{L"鬱", U"鬱"}, {L"薔薇", U"薔薇"}, {L"あ一", U"あ一"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.characters.size() << " characters");
    auto& form = Open(c.text);
    form.mnuPlayStrokesClick();
    Key(form, VK_END);
    const Pixels pixels = Capture(Canvas(form).Handle());
    ASSERT_GT(pixels.height, 100);
    const naive::Raster drawn = InkOf(pixels);
    naive::Raster expected = naive::EmptyRaster(pixels.width, pixels.height);
    for (std::size_t i = 0; i < c.characters.size(); ++i) {
      naive::InkCharacter(expected, StrokesOf(c.characters[i]), static_cast<double>(i) * pixels.height, 0,
                          pixels.height);
    }
    ASSERT_GT(expected.Inked(), 1000u);
    // Strict overlap as a figure; within a pixel as the check, since GDI+
    // rounds its pen's width in its own way.
    std::printf("[ figures  ] %zu characters: %zu pixels inked, %zu expected, overlap %.3f, within a pixel %.3f\n",
                c.characters.size(), drawn.Inked(), expected.Inked(), naive::Overlap(drawn, expected),
                naive::OverlapWithinAPixel(drawn, expected));
    EXPECT_GE(naive::OverlapWithinAPixel(drawn, expected), 0.9);
    application_.reset();
  }
}

// Fitting the whole phrase, the play lays the characters out as the text
// is: each square small enough for all of them to fit the width, so the
// last character is as whole as the first.
TEST_F(StrokeCanvasTest, FittingThePhraseEveryCharacterIsWholeInsideTheCanvas) {
  const std::u32string characters = U"一二三十";
  auto& form = Open(L"一二三十");
  form.mnuFitClick();
  form.SetBounds(20, 20, 300, 200);
  application_->ProcessMessages();
  form.mnuPlayStrokesClick();
  Key(form, VK_END);
  const Pixels pixels = Capture(Canvas(form).Handle());
  ASSERT_GT(pixels.width, pixels.height) << "a wide window";
  ASSERT_LT(pixels.width, pixels.height * 4) << "too narrow for four squares as tall as the canvas";
  const int side = pixels.width / 4;
  const naive::Raster drawn = InkOf(pixels);
  naive::Raster expected = naive::EmptyRaster(pixels.width, pixels.height);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    naive::InkCharacter(expected, StrokesOf(characters[i]), static_cast<double>(i) * side, 0, side);
  }
  EXPECT_GE(naive::OverlapWithinAPixel(drawn, expected), 0.9);
  // The fourth square alone: 十 is there whole.
  naive::Raster last = naive::EmptyRaster(pixels.width, pixels.height);
  naive::InkCharacter(last, StrokesOf(U'十'), 3.0 * side, 0, side);
  ASSERT_GT(last.Inked(), 100u);
  naive::Raster drawnLast = drawn;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < 3 * side - 1; ++x) {
      drawnLast.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)] = false;
    }
  }
  EXPECT_GE(naive::OverlapWithinAPixel(drawnLast, last), 0.9) << "十, the fourth, is drawn whole";
  EXPECT_TRUE(errors_.empty());
}

// A canvas made wider at the same height is drawn anew over all of its
// width: no column is left from before (or unpainted).
TEST_F(StrokeCanvasTest, AWidthOnlyResizePaintsTheWholeCanvas) {
  auto& form = Open(L"一");
  form.mnuPlayStrokesClick();
  Key(form, VK_END);
  const Pixels before = Capture(Canvas(form).Handle());
  form.SetBounds(20, 20, 900, 300);
  application_->ProcessMessages();
  const Pixels after = Capture(Canvas(form).Handle());
  ASSERT_EQ(after.height, before.height);
  ASSERT_GT(after.width, before.width + 100);
  for (const int x : {before.width, after.width - 1}) {
    for (int y = 0; y < after.height; ++y) {
      ASSERT_EQ(after.At(x, y), kBack) << "column " << x << ", row " << y;
    }
  }
}

// Every show hands the display's look to the canvas: the same look again
// remakes and repaints nothing; another look repaints it in its colours.
TEST_F(StrokeCanvasTest, OnlyAChangedLookRepaintsTheCanvas) {
  auto& form = Open(L"一");
  form.mnuPlayStrokesClick();
  Key(form, VK_END);
  // Painted as it is now: the parent clips its children, and its update
  // does not reach them.
  UpdateWindow(Canvas(form).Handle());
  recorder_test::MessageRecorder recorder;
  ASSERT_TRUE(recorder.Hooked());
  recorder.Watch({WM_PAINT});
  recorder.AlsoWatch(Canvas(form).Handle(), "canvas");
  const auto canvasPaints = [&] {
    return std::count(recorder.Entries().begin(), recorder.Entries().end(), std::string("canvas WM_PAINT"));
  };
  // kLook's colours, as a show hands them over (an empty face keeps the face).
  form.kanji.SetChosenLook(L"", 16711680, 65535);
  UpdateWindow(Canvas(form).Handle());
  EXPECT_EQ(canvasPaints(), 0) << recorder.Dump();
  form.kanji.SetChosenLook(L"", 255, 65535);
  UpdateWindow(Canvas(form).Handle());
  EXPECT_GE(canvasPaints(), 1) << recorder.Dump();
  EXPECT_EQ(Capture(Canvas(form).Handle()).At(0, 0), RGB(255, 0, 0));
}

TEST_F(StrokeCanvasTest, AtHomeNothingButTheBackgroundAndHalfwayTheFirstHalf) {
  auto& form = Open(L"鬱");
  form.mnuPlayStrokesClick();
  Key(form, VK_HOME);
  const Pixels home = Capture(Canvas(form).Handle());
  const auto background = static_cast<std::size_t>(std::count_if(home.bgr.begin(), home.bgr.end(), [](std::uint32_t p) {
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) == kBack;
  }));
  EXPECT_EQ(background, home.bgr.size());

  for (int i = 0; i < 14; ++i) Key(form, VK_RIGHT);
  const naive::Raster half = InkOf(Capture(Canvas(form).Handle()));
  naive::Raster expected = naive::EmptyRaster(half.width, half.height);
  std::vector<core::StrokePath> strokes = StrokesOf(U'鬱');
  strokes.resize(14);
  naive::InkCharacter(expected, strokes, 0, 0, half.height);
  EXPECT_GE(naive::OverlapWithinAPixel(half, expected), 0.9);
  // The strokes after the fourteenth are not there: against all of them the
  // drawing falls well short.
  naive::Raster whole = naive::EmptyRaster(half.width, half.height);
  naive::InkCharacter(whole, StrokesOf(U'鬱'), 0, 0, half.height);
  EXPECT_LT(naive::OverlapWithinAPixel(half, whole), 0.8);
}

TEST_F(StrokeCanvasTest, NoTimerReachesTheCanvasOnceThePlayEnds) {
  auto& form = Open(L"一");
  form.mnuPlayStrokesClick();
  const HWND canvas = Canvas(form).Handle();
  int timersWhilePlaying = 0, timersAfter = 0;
  const auto pump = [&](int& timers, DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    while (GetTickCount64() < until) {
      MSG message{};
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_TIMER && message.hwnd == canvas) ++timers;
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      Sleep(5);
    }
  };
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (CanvasText(form) != L"一 1/1" || Canvas(form).TimerRunning()) {
    ASSERT_LT(GetTickCount64(), deadline) << "the play of 一 did not end; the canvas says " << CanvasText(form).size();
    pump(timersWhilePlaying, 20);
  }
  EXPECT_GT(timersWhilePlaying, 5) << "the frames come from the timer";
  pump(timersAfter, 400);
  EXPECT_EQ(timersAfter, 0);
  EXPECT_TRUE(Canvas(form).Visible()) << "a finished drawing stays";
}

TEST_F(StrokeCanvasTest, TheStrokesCostAtMostTheirFileAndSixtyFourKilobytes) {
  // Warm up what a play costs (the canvas's pictures and fonts, GDI+), with
  // the data read into another object that is then let go.
  auto& form = Open(L"鬱薔薇");
  form.mnuPlayStrokesClick();
  Key(form, VK_END);
  RedrawWindow(Canvas(form).Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Key(form, VK_ESCAPE);
  form.kanji.Strokes() = display::StrokeData(testing_files::BesideProgram(kStrokesFile));
  application_->ProcessMessages();
  // The data alone: the canvas's own pictures follow the window's size and
  // are made anew at each play, whatever the data.
  const std::size_t before = testing_memory::PrivateBytes();
  ASSERT_EQ(form.kanji.Strokes().Table().State(), core::KanjiDataState::kOk);
  const std::size_t after = testing_memory::PrivateBytes();
  form.mnuPlayStrokesClick();
  Key(form, VK_END);
  RedrawWindow(Canvas(form).Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(CanvasText(form), L"鬱薔薇 61/61") << "the play draws from the data measured";
  const std::size_t fileSize = testing_files::ReadBytes(kStrokesFile).size();
  std::printf("[ figures  ] private bytes with strokes.dat (%zu bytes) in use: %zu -> %zu (+%zu KiB)\n", fileSize,
              before, after, (after - before) >> 10);
  EXPECT_LE(after, before + fileSize + (64u << 10));
}

}  // namespace
