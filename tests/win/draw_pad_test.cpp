// The handwriting pad in-process: the tray item (greyed without strokes.dat)
// and F6, the ink from the mouse (clipped, dots), the keys (Backspace,
// Ctrl+Z, Delete, Enter, 1 to 9, Esc), the list's items as the recogniser
// gives them, choosing into the display's box at its caret (a click on an
// item, Enter on a button pressing the button), strokes.dat found damaged
// while the pad is open, and [Draw] in set.ini: written once the pad is
// used, kept, and a damaged one falling back to the default place.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "core/utf16.h"
#include "display/main_form.h"
#include "display_fixture.h"
#include "draw/draw_form.h"
#include "forms/code_page.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "kanji/kanji_facts.h"
#include "resources/resource_ids.h"
#include "test_files.h"
#include "window_pixels.h"

namespace {

// The build leaves its data beside the program, one folder up.
const wchar_t kStrokesFile[] = L"..\\strokes.dat";
const wchar_t kKanjiFile[] = L"..\\kanjidic.dat";

class DrawPadTest : public DisplayTest {
 protected:
  display::TfrmMain& StartWithData(const char* ini = nullptr, const wchar_t* strokes = kStrokesFile) {
    auto& form = Start(ini);
    form.kanji.Strokes() = display::StrokeData(testing_files::BesideProgram(strokes));
    form.kanji.Data() = display::KanjiData(testing_files::BesideProgram(kKanjiFile));
    return form;
  }
  // The pad as the tray item opens it.
  draw::TfrmDraw& OpenPad(display::TfrmMain& form) {
    form.mnuDrawClick();
    if (!draw::frmDraw) ADD_FAILURE() << "the pad did not open";
    return *draw::frmDraw;
  }
  // A stroke dragged with the mouse through `points` (client pixels of the area).
  static void Drag(draw::TfrmDraw& pad, const std::vector<POINT>& points) {
    const HWND area = pad.area.Handle();
    const auto at = [](POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); };
    SendMessageW(area, WM_LBUTTONDOWN, MK_LBUTTON, at(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) SendMessageW(area, WM_MOUSEMOVE, MK_LBUTTON, at(points[i]));
    SendMessageW(area, WM_LBUTTONUP, 0, at(points.back()));
  }
  // A stroke across the area at a share of its side: from (x0, y0) to (x1, y1).
  static void Stroke(draw::TfrmDraw& pad, double x0, double y0, double x1, double y1) {
    const int side = pad.area.Side();
    const POINT origin = pad.area.Origin();
    std::vector<POINT> points;
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      points.push_back(POINT{origin.x + static_cast<LONG>((x0 + (x1 - x0) * t) * side),
                             origin.y + static_cast<LONG>((y0 + (y1 - y0) * t) * side)});
    }
    Drag(pad, points);
  }
  // 十 drawn: across, then down.
  static void DrawJuu(draw::TfrmDraw& pad) {
    Stroke(pad, 0.1, 0.45, 0.9, 0.45);
    Stroke(pad, 0.5, 0.1, 0.5, 0.9);
  }
  static void Key(HWND window, WPARAM key, bool control = false) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(window, WM_KEYDOWN, key, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  static std::vector<std::wstring> Items(draw::TfrmDraw& pad) {
    std::vector<std::wstring> items;
    const HWND list = pad.lstCandidates.Handle();
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[8]{};
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  // What the recogniser itself says of the pad's ink, as list texts.
  static std::vector<std::wstring> Expected(draw::TfrmDraw& pad) {
    std::vector<core::InkStroke> drawing;
    const float side = static_cast<float>(pad.area.Side());
    for (const auto& line : pad.area.Ink().Lines()) {
      auto& stroke = drawing.emplace_back();
      for (const auto& dot : line) stroke.push_back({dot.x * side, dot.y * side});
    }
    std::vector<std::wstring> texts;
    for (char32_t c : pad.Recogniser().Recognise(drawing, draw::kMaxCandidates)) {
      std::u16string text;
      core::AppendCodePoint(text, c);
      texts.push_back(forms::FromU16(text));
    }
    return texts;
  }
  // The centre of item `index` of the list, in the list's client pixels.
  static POINT ItemCentre(draw::TfrmDraw& pad, std::size_t index) {
    RECT item{};
    SendMessageW(pad.lstCandidates.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    return POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  }
  static std::string IniText() { return testing_files::ReadBytes(L"set.ini"); }
  // The area's pixels as it paints itself, 0x00RRGGBB row after row.
  static std::vector<std::uint32_t> Capture(HWND window, int& width, int& height) {
    testing_pixels::WindowPixels pixels = testing_pixels::Capture(window);
    width = pixels.width;
    height = pixels.height;
    return std::move(pixels.bgr);
  }
};

TEST_F(DrawPadTest, TheItemFollowsTheClipboardItemAndIsGreyedWithoutUsableData) {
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
    auto& form = StartWithData(nullptr, c.file);
    auto& items = form.pm.Items();
    std::size_t clipboard = items.Count();
    for (std::size_t i = 0; i < items.Count(); ++i) {
      if (&items.Items(i) == form.mnuClipboard) clipboard = i;
    }
    ASSERT_LT(clipboard + 1, items.Count());
    EXPECT_EQ(&items.Items(clipboard + 1), form.mnuDraw);
    form.UpdateDrawItem();
    EXPECT_EQ(form.mnuDraw->Enabled(), c.usable);
    EXPECT_EQ(form.mnuDraw->Caption(), forms::LoadText(c.usable ? IDS_DRAW : IDS_DRAW_NO_DATA));
    // F6 in the display opens the pad only with data.
    SendMessageW(form.edt.Handle(), WM_KEYDOWN, VK_F6, 0);
    EXPECT_EQ(draw::frmDraw != nullptr, c.usable);
    if (draw::frmDraw) {
      EXPECT_TRUE(draw::frmDraw->Visible());
      EXPECT_EQ(GetWindow(draw::frmDraw->Handle(), GW_OWNER), form.Handle()) << "in front of the display";
      wchar_t text[64]{};
      GetWindowTextW(draw::frmDraw->area.Handle(), text, 64);
      EXPECT_EQ(std::wstring(text), forms::LoadText(IDS_DRAW_AREA));
      GetWindowTextW(draw::frmDraw->Handle(), text, 64);
      EXPECT_EQ(std::wstring(text), forms::LoadText(IDS_DRAW_CAPTION));
    }
    application_.reset();
    if (c.contents) testing_files::Remove(c.file);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DrawPadTest, EveryStrokeUpdatesTheListWithTheRecognisersCandidates) {
  auto& pad = OpenPad(StartWithData());
  EXPECT_TRUE(Items(pad).empty());
  Stroke(pad, 0.1, 0.45, 0.9, 0.45);
  ASSERT_EQ(pad.area.Ink().Lines().size(), 1u);
  const auto afterOne = Items(pad);
  EXPECT_EQ(afterOne, Expected(pad));
  Stroke(pad, 0.5, 0.1, 0.5, 0.9);
  const auto afterTwo = Items(pad);
  EXPECT_EQ(afterTwo, Expected(pad));
  EXPECT_LE(afterTwo.size(), draw::kMaxCandidates);
  ASSERT_FALSE(afterTwo.empty());
  EXPECT_NE(afterOne, afterTwo);
  EXPECT_NE(std::find(afterTwo.begin(), afterTwo.begin() + std::min<std::size_t>(afterTwo.size(), 5), L"十"),
            afterTwo.begin() + std::min<std::size_t>(afterTwo.size(), 5))
      << "十 drawn, among the first five";
  EXPECT_EQ(pad.lstCandidates.Selected(), std::optional<std::size_t>(0)) << "Enter takes the best";
  EXPECT_GT(pad.Recogniser().ReferenceCount(), 6000u) << "every character of strokes.dat";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DrawPadTest, AStrokeLeavingTheAreaIsClippedAndAClickIsADot) {
  auto& pad = OpenPad(StartWithData());
  const int side = pad.area.Side();
  const POINT o = pad.area.Origin();
  Drag(pad, {{o.x + side / 2, o.y + side / 2}, {o.x + side + 40, o.y + side / 2}, {o.x + side / 2, o.y - 30}});
  ASSERT_EQ(pad.area.Ink().Lines().size(), 1u) << "one stroke, nothing lost";
  const auto& line = pad.area.Ink().Lines()[0];
  ASSERT_EQ(line.size(), 3u);
  EXPECT_FLOAT_EQ(line[1].x, 1.0f);
  EXPECT_FLOAT_EQ(line[2].y, 0.0f);
  Drag(pad, {{o.x + side / 4, o.y + side / 4}});
  ASSERT_EQ(pad.area.Ink().Lines().size(), 2u);
  EXPECT_EQ(pad.area.Ink().Lines()[1].size(), 2u) << "a press and release is a short stroke";
}

TEST_F(DrawPadTest, TheInkIsDrawnInTheDisplaysColoursOverTheGuidesAndFollowsUndoAndSize) {
  // Back blue, Fore yellow (BGR numbers in set.ini).
  auto& pad = OpenPad(StartWithData("[Color]\r\nBack=16711680\r\nFore=65535\r\n"));
  constexpr std::uint32_t kBlue = 0x0000FF, kYellow = 0xFFFF00;
  Stroke(pad, 0.1, 0.25, 0.9, 0.25);
  int width = 0, height = 0;
  const auto at = [&](const std::vector<std::uint32_t>& pixels, double x, double y) {
    const POINT o = pad.area.Origin();
    const int side = pad.area.Side();
    const auto px = static_cast<std::size_t>(o.x + static_cast<int>(x * side));
    const auto py = static_cast<std::size_t>(o.y + static_cast<int>(y * side));
    return pixels[py * static_cast<std::size_t>(width) + px] & 0xFFFFFF;
  };
  const auto inkRows = [&](const std::vector<std::uint32_t>& pixels, double x) {
    int rows = 0;
    for (int y = 0; y < height; ++y) {
      const POINT o = pad.area.Origin();
      const auto px = static_cast<std::size_t>(o.x + static_cast<int>(x * pad.area.Side()));
      if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + px] & 0xFFFFFF) == kYellow) ++rows;
    }
    return rows;
  };
  for (const int side : {0, 520}) {
    SCOPED_TRACE(side ? "a larger pad" : "the pad as opened");
    if (side) pad.SetBounds(pad.Left(), pad.Top(), side + 60, side + 220);
    const auto pixels = Capture(pad.area.Handle(), width, height);
    EXPECT_EQ(at(pixels, 0.3, 0.25), kYellow) << "the ink along the stroke";
    EXPECT_EQ(at(pixels, 0.3, 0.75), kBlue) << "the paper";
    // The vertical guide, dotted: some of its pixels are neither paper nor ink.
    int guide = 0;
    for (double y = 0.6; y < 0.9; y += 0.01) {
      const std::uint32_t pixel = at(pixels, 0.5, y);
      if (pixel != kBlue && pixel != kYellow) ++guide;
    }
    EXPECT_GT(guide, 3) << "the vertical guide";
    EXPECT_EQ(at(pixels, 0.52, 0.75), kBlue) << "beside the guide, paper";
    // The width is a share of the side: thicker on a larger pad.
    const int rows = inkRows(pixels, 0.3);
    const float expected = pad.area.InkWidth();
    EXPECT_GE(rows, static_cast<int>(expected * 0.7f)) << expected;
    EXPECT_LE(rows, static_cast<int>(expected * 1.3f) + 2) << expected;
  }
  pad.btnUndoClick();
  const auto after = Capture(pad.area.Handle(), width, height);
  EXPECT_EQ(at(after, 0.3, 0.25), kBlue) << "the stroke undone is gone from the picture";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DrawPadTest, TheKeysUndoClearChooseAndHide) {
  auto& form = StartWithData();
  auto& pad = OpenPad(form);
  const HWND targets[] = {pad.area.Handle(), pad.lstCandidates.Handle(), pad.btnUndo.Handle()};
  for (HWND target : targets) {
    SCOPED_TRACE(target == pad.area.Handle() ? "the area" : target == pad.btnUndo.Handle() ? "a button" : "the list");
    pad.btnClearClick();
    DrawJuu(pad);
    const auto two = Items(pad);
    Key(target, VK_BACK);
    EXPECT_EQ(pad.area.Ink().Lines().size(), 1u);
    EXPECT_EQ(Items(pad), Expected(pad));
    EXPECT_NE(Items(pad), two);
    Stroke(pad, 0.5, 0.1, 0.5, 0.9);
    EXPECT_EQ(Items(pad), two) << "drawn again, the same candidates";
    Key(target, 'Z');
    EXPECT_EQ(pad.area.Ink().Lines().size(), 2u) << "Z alone is no undo";
    Key(target, 'Z', true);
    EXPECT_EQ(pad.area.Ink().Lines().size(), 1u);
    Key(target, VK_DELETE);
    EXPECT_TRUE(pad.area.Ink().Empty());
    EXPECT_TRUE(Items(pad).empty());
  }
  // 1 to 9 choose by place, Enter the selected one.
  form.edt.SetText(L"");
  std::wstring expected;
  for (WPARAM key : {WPARAM{'3'}, WPARAM{VK_RETURN}, WPARAM{'1'}, WPARAM{VK_NUMPAD2}}) {
    SCOPED_TRACE(key);
    DrawJuu(pad);
    const auto items = Items(pad);
    ASSERT_GE(items.size(), 3u);
    std::size_t index = key == '3' ? 2 : key == VK_NUMPAD2 ? 1 : 0;
    if (key == VK_RETURN) {
      SendMessageW(pad.lstCandidates.Handle(), LB_SETCURSEL, 1, 0);
      index = 1;
    }
    Key(pad.lstCandidates.Handle(), key);
    expected += items[index];
    EXPECT_EQ(form.edt.Text(), expected);
    EXPECT_TRUE(pad.area.Ink().Empty()) << "cleared for the next character";
    EXPECT_TRUE(Items(pad).empty());
  }
  // A number past the list chooses nothing.
  Stroke(pad, 0.1, 0.45, 0.9, 0.45);
  const std::size_t count = Items(pad).size();
  if (count < 9) {
    Key(pad.area.Handle(), static_cast<WPARAM>('1' + count));
    EXPECT_EQ(form.edt.Text(), expected);
    EXPECT_FALSE(pad.area.Ink().Empty());
  }
  // The buttons' access keys, from wherever the focus is.
  for (HWND target : targets) {
    pad.btnClearClick();
    DrawJuu(pad);
    SendMessageW(target, WM_SYSCHAR, L'u', 0);
    EXPECT_EQ(pad.area.Ink().Lines().size(), 1u) << "Alt+U";
    SendMessageW(target, WM_SYSCHAR, L'C', 0);
    EXPECT_TRUE(pad.area.Ink().Empty()) << "Alt+C";
    SendMessageW(target, WM_SYSCHAR, L'x', 0);
  }
  Stroke(pad, 0.1, 0.45, 0.9, 0.45);
  // Esc hides the pad and keeps the ink; the next opening shows it again.
  Key(pad.area.Handle(), VK_ESCAPE);
  EXPECT_FALSE(pad.Visible());
  form.mnuDrawClick();
  EXPECT_EQ(draw::frmDraw, &pad);
  EXPECT_TRUE(pad.Visible());
  EXPECT_EQ(pad.area.Ink().Lines().size(), 1u);
  EXPECT_EQ(Items(pad), Expected(pad));
  EXPECT_TRUE(errors_.empty());
}

// A click on a candidate chooses it: the item pressed and released on. A
// press that slides away (to another item, out of the list) chooses
// nothing, as a push button pressed and slid off does not click. The mouse's
// messages go through the message loop, so the list box tracks the press
// itself (capture, the selection following the pointer).
TEST_F(DrawPadTest, AClickChoosesTheItemPressedAndReleasedOnAndSlidingAwayCancels) {
  auto& form = StartWithData();
  auto& pad = OpenPad(form);
  const HWND list = pad.lstCandidates.Handle();
  constexpr std::size_t kOutside = 99;  // a place above the list, over the area
  const struct {
    const char* label;
    std::size_t pressed;
    std::vector<std::size_t> moves;
    std::size_t released;
    bool chosen;  // the pressed item goes in
  } cases[] = {
      {"pressed and released on 3", 2, {}, 2, true},
      {"pressed on 1, slid to 5 and released there", 0, {1, 2, 3, 4}, 4, false},
      {"pressed on 1, slid out of the list and released there", 0, {1, kOutside}, kOutside, false},
      {"pressed on 2, slid to 4 and back, released on 2", 1, {2, 3, 2, 1}, 1, true},
      {"pressed and released on 1", 0, {}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    form.edt.SetText(L"");
    pad.btnClearClick();
    DrawJuu(pad);
    const auto items = Items(pad);
    ASSERT_GE(items.size(), 5u);
    RECT client{};
    GetClientRect(list, &client);
    const POINT fifth = ItemCentre(pad, 4);
    ASSERT_TRUE(PtInRect(&client, fifth)) << "the fifth candidate in sight";
    const auto at = [&](std::size_t index) {
      const POINT p = index == kOutside ? POINT{ItemCentre(pad, 0).x, -20} : ItemCentre(pad, index);
      return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)), static_cast<WORD>(static_cast<SHORT>(p.y)));
    };
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at(c.pressed));
    for (std::size_t move : c.moves) PostMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, at(move));
    PostMessageW(list, WM_LBUTTONUP, 0, at(c.released));
    application_->ProcessMessages();
    if (c.chosen) {
      EXPECT_EQ(form.edt.Text(), items[c.pressed]);
      EXPECT_TRUE(pad.area.Ink().Empty()) << "cleared for the next character";
    } else {
      EXPECT_EQ(form.edt.Text(), L"");
      EXPECT_EQ(pad.area.Ink().Lines().size(), 2u) << "the ink stays";
      EXPECT_EQ(Items(pad), items);
    }
  }
  EXPECT_TRUE(errors_.empty());
}

// Enter on a focused 1画戻す or 消す presses that button, with Shift or Ctrl
// held as well; it chooses no candidate.
TEST_F(DrawPadTest, EnterOnAFocusedButtonPressesTheButton) {
  auto& form = StartWithData();
  auto& pad = OpenPad(form);
  const struct {
    const char* label;
    draw::TPadButton* button;
    BYTE modifier;  // 0: none
    std::size_t linesLeft;
  } cases[] = {
      {"Enter on 1画戻す", &pad.btnUndo, 0, 1},          {"Enter on 消す", &pad.btnClear, 0, 0},
      {"Shift+Enter on 1画戻す", &pad.btnUndo, VK_SHIFT, 1}, {"Shift+Enter on 消す", &pad.btnClear, VK_SHIFT, 0},
      {"Ctrl+Enter on 消す", &pad.btnClear, VK_CONTROL, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    form.edt.SetText(L"");
    pad.btnClearClick();
    DrawJuu(pad);
    ASSERT_FALSE(Items(pad).empty());
    ASSERT_TRUE(pad.lstCandidates.Selected()) << "a candidate Enter would take";
    c.button->SetFocus();
    ASSERT_EQ(GetFocus(), c.button->Handle());
    BYTE keys[256]{};
    GetKeyboardState(keys);
    if (c.modifier) keys[c.modifier] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(c.button->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(c.button->Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
    application_->ProcessMessages();
    if (c.modifier) keys[c.modifier] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(form.edt.Text(), L"") << "no candidate chosen";
    EXPECT_EQ(pad.area.Ink().Lines().size(), c.linesLeft);
  }
  EXPECT_TRUE(errors_.empty());
}

// strokes.dat found damaged while the pad is open (a play refused): the pad
// offers nothing from it any more, as the tray item no longer opens it.
TEST_F(DrawPadTest, StrokeDataFoundDamagedOffersNoMoreCandidates) {
  auto& form = StartWithData();
  auto& pad = OpenPad(form);
  Stroke(pad, 0.1, 0.45, 0.9, 0.45);
  ASSERT_FALSE(Items(pad).empty());
  form.kanji.Strokes().MarkDamaged();
  Stroke(pad, 0.5, 0.1, 0.5, 0.9);
  EXPECT_TRUE(Items(pad).empty());
  Key(pad.area.Handle(), VK_RETURN);
  Key(pad.area.Handle(), '1');
  EXPECT_EQ(form.edt.Text(), L"");
  EXPECT_EQ(pad.area.Ink().Lines().size(), 2u);
}

TEST_F(DrawPadTest, ChoosingGoesInAtTheCaretReplacingASelection) {
  auto& form = StartWithData();
  auto& pad = OpenPad(form);
  const struct {
    const char* label;
    DWORD start, end;
    int at;  // where the chosen character goes
    int removed;
  } cases[] = {
      {"caret in the middle", 1, 1, 1, 0},
      {"caret at the end", 3, 3, 3, 0},
      {"selection replaced", 0, 2, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    form.ShowPhrase(u"ABC");
    SendMessageW(form.edt.Handle(), EM_SETSEL, c.start, c.end);
    DrawJuu(pad);
    const std::wstring chosen = Items(pad).at(0);
    pad.Choose(0);
    std::wstring expected = L"ABC";
    expected.replace(static_cast<std::size_t>(c.at), static_cast<std::size_t>(c.removed), chosen);
    EXPECT_EQ(form.edt.Text(), expected);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DrawPadTest, ChoosingShowsAHiddenDisplayAndStopsAStudy) {
  auto& form = StartWithData();
  auto& pad = OpenPad(form);
  ASSERT_FALSE(form.Visible());
  DrawJuu(pad);
  const std::wstring first = Items(pad).at(0);
  pad.Choose(0);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), first);
  EXPECT_TRUE(pad.Visible()) << "the pad stays for the next character";

  form.study.Choose(core::StudySet::kGrade1);
  ASSERT_TRUE(form.study.Active());
  const std::wstring card = form.edt.Text();
  SendMessageW(form.edt.Handle(), EM_SETSEL, 0, 0);
  DrawJuu(pad);
  const std::wstring second = Items(pad).at(0);
  pad.Choose(0);
  EXPECT_FALSE(form.study.Active());
  EXPECT_EQ(GetWindowLongW(form.edt.Handle(), GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(form.edt.Text(), second + card);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(DrawPadTest, TheDrawSectionIsWrittenOnlyOnceThePadIsUsedAndKept) {
  {
    StartWithData();
    application_.reset();
    EXPECT_EQ(IniText().find("[Draw]"), std::string::npos) << "never opened, never written";
  }
  auto& pad = OpenPad(StartWithData());
  pad.SetBounds(100, 120, 400, 520);
  pad.Close();
  const std::string ini = IniText();
  EXPECT_NE(ini.find("[Draw]\r\nLeft=100\r\nTop=120\r\nWidth=400\r\nHeight=520\r\n"), std::string::npos) << ini;
  application_.reset();
  auto& again = OpenPad(StartWithData());
  EXPECT_EQ(again.Left(), 100);
  EXPECT_EQ(again.Top(), 120);
  EXPECT_EQ(again.Width(), 400);
  EXPECT_EQ(again.Height(), 520);
}

TEST_F(DrawPadTest, ADamagedDrawSectionFallsBackToTheDefaultPlaceOnAScreen) {
  // The default place, as a first opening has it.
  RECT fresh{};
  {
    auto& pad = OpenPad(StartWithData());
    GetWindowRect(pad.Handle(), &fresh);
    application_.reset();
  }
  // Each kind of damage is in the native table of core::PlaceWindow; here, that
  // set.ini's values reach it as such: a position that is no number, and no
  // height with a size no screen holds.
  const char* cases[] = {
      "[Draw]\r\nLeft=abc\r\nTop=10\r\nWidth=400\r\nHeight=500\r\n",
      "[Draw]\r\nLeft=10\r\nTop=10\r\nWidth=99999999\r\n",
  };
  for (const char* ini : cases) {
    SCOPED_TRACE(ini);
    auto& pad = OpenPad(StartWithData(ini));
    RECT shown{};
    GetWindowRect(pad.Handle(), &shown);
    EXPECT_TRUE(EqualRect(&shown, &fresh));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(pad.Handle(), MONITOR_DEFAULTTONULL), &monitor);
    RECT inside{};
    EXPECT_TRUE(IntersectRect(&inside, &shown, &monitor.rcWork) && EqualRect(&inside, &shown)) << "wholly on a screen";
    application_.reset();
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
