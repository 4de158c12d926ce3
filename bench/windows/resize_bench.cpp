// The display window in-process: a resize of a maximised window with four
// kanji (FormResize makes a new font, then the box is repainted) against a
// repaint of the same window with its font already made.
//
//   resize_bench.exe [ROUNDS [OPS]]
//
// Run it from a folder of its own: the window reads set.ini and writes
// words.txt beside the executable. Each round times OPS operations of every
// kind in turn, so that a slow spell of a shared machine hits all kinds
// alike; the figures are medians over the rounds of the time per operation.
// Besides the two figures it times the parts of a resize (font only, width
// only), a resize through ever new sizes, whose fonts no cache holds, and
// the same resize of a plain Win32 window that paints the text itself; and
// it counts the messages one resize and one repaint cause.
//
// "Fit the whole phrase" is timed beside the same resize without it, with a
// twenty-character phrase (fitting measures the phrase at other sizes
// before the font is made): fit_ratio is the median over the rounds of the
// two times' ratio, each round timing both in turn; fit_sweep_ratio and
// fit_width_sweep_ratio the same for resizes through ever new heights and
// ever new widths.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "display_bench.h"
#include "display/main_form.h"
#include "display/texts.h"
#include "forms/application.h"

namespace {

constexpr wchar_t kFourKanji[] = L"薔薇鬱蒼";
constexpr wchar_t kTwenty[] = L"春眠暁を覚えず処処啼鳥を聞く夜来風雨の声";

using bench::Median;
using bench::Now;

struct Kind {
  const char* name;
  std::function<void(int step)> operation;
  std::vector<double> perOperation;  // seconds, one per round
  std::function<void(bool active)> around = nullptr;  // before and after the kind's block
};

// Messages seen by the display window and its edit box, by name.
std::map<std::string, long> census;

LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  static const std::map<UINT, const char*> names = {
      {WM_SIZE, "WM_SIZE"},   {WM_PAINT, "WM_PAINT"},     {WM_NCPAINT, "WM_NCPAINT"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SETFONT, "WM_SETFONT"}, {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"}};
  if (const auto name = names.find(message); name != names.end()) {
    ++census[std::string(id == 1 ? "form:" : "edit:") + name->second];
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The floor of a resize: a plain window that makes a font as tall as its
// client area when its size changes and paints the text with it (in the
// face scripts/bench.sh writes into set.ini for the display window).
struct Plain {
  HWND window = nullptr;
  HFONT font = nullptr;
  int fontHeight = 0;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
};
Plain plain;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const int height = HIWORD(lParam);
      if (height != plain.fontHeight) {
        if (plain.font) DeleteObject(plain.font);
        LOGFONTW font{};
        font.lfHeight = -height;
        font.lfCharSet = SHIFTJIS_CHARSET;
        lstrcpynW(font.lfFaceName, L"IPAex明朝", LF_FACESIZE);
        plain.font = CreateFontIndirectW(&font);
        plain.fontHeight = height;
      }
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, plain.brush);
      HGDIOBJ old = SelectObject(dc, plain.font);
      SetTextColor(dc, RGB(0, 255, 0));
      SetBkColor(dc, RGB(0, 0, 0));
      TextOutW(dc, 0, 0, kFourKanji, 4);
      SelectObject(dc, old);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  const int ops = argc > 2 ? _wtoi(argv[2]) : 10;

  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);
  form.ShowAndReload();
  form.edt.SetText(kFourKanji);

  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int fullWidth = work.right - work.left, fullHeight = work.bottom - work.top;
  // Two maximised-ish sizes whose client heights (and so fonts) differ.
  const int widths[2] = {fullWidth, fullWidth - 24};
  const int heights[2] = {fullHeight, fullHeight - 24};
  form.SetBounds(work.left, work.top, widths[0], heights[0]);

  auto settle = [&] {
    UpdateWindow(form.Handle());
    application.ProcessMessages();
    GdiFlush();
  };
  for (int i = 0; i < 20; ++i) {
    settle();
    Sleep(10);
  }
  const int fullPoints = form.edt.Font().Size();
  form.SetBounds(work.left, work.top, widths[1], heights[1]);
  settle();
  const int otherPoints = form.edt.Font().Size();
  form.SetBounds(work.left, work.top, widths[0], heights[0]);
  settle();

  WNDCLASSW plainClass{};
  plainClass.lpfnWndProc = PlainProc;
  plainClass.hInstance = GetModuleHandleW(nullptr);
  plainClass.lpszClassName = L"PlainResize";
  RegisterClassW(&plainClass);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(form.Handle(), GWL_STYLE)) & ~WS_VISIBLE;
  plain.window = CreateWindowExW(0, plainClass.lpszClassName, L"plain", style, work.left, work.top, widths[0],
                                 heights[0], nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);

  std::vector<Kind> kinds;
  kinds.push_back({"repaint", [&](int) { InvalidateRect(form.edt.Handle(), nullptr, TRUE); }, {}});
  kinds.push_back({"resize", [&](int step) {
                     const int i = (step + 1) % 2;
                     form.SetBounds(work.left, work.top, widths[i], heights[i]);
                   }, {}});
  // The parts of a resize: a new font without moving the window, and a
  // resize that keeps the client height (so the font).
  kinds.push_back({"font_only", [&](int step) {
                     form.edt.Font().SetSize((step + 1) % 2 ? otherPoints : fullPoints);
                   }, {}});
  kinds.push_back({"width_only", [&](int step) {
                     const int i = (step + 1) % 2;
                     form.SetBounds(work.left, work.top, widths[i], heights[0]);
                   }, {}});
  // Dragging the border: every size new, more fonts than any cache keeps.
  int sweep = 0;
  kinds.push_back({"resize_sweep", [&](int) {
                     sweep = (sweep + 1) % 60;
                     form.SetBounds(work.left, work.top, widths[0], heights[0] - 3 * sweep);
                   }, {}});

  // Twenty characters, the same resize with fitting off and on.
  const auto phrase = [&form](bool fit) {
    return [&form, fit](bool active) {
      form.edt.SetText(active ? kTwenty : kFourKanji);
      if (form.mnuFit->Checked() != (active && fit)) form.mnuFitClick();
    };
  };
  const auto resize = [&](int step) {
    const int i = (step + 1) % 2;
    form.SetBounds(work.left, work.top, widths[i], heights[i]);
  };
  kinds.push_back({"resize_20", resize, {}, phrase(false)});
  kinds.push_back({"resize_20_fit", resize, {}, phrase(true)});
  // Each with a sweep of its own, so that both go through the same heights.
  const auto sweepHeights = [&] {
    return [&, at = 0](int) mutable {
      at = (at + 1) % 60;
      form.SetBounds(work.left, work.top, widths[0], heights[0] - 3 * at);
    };
  };
  kinds.push_back({"resize_sweep_20", sweepHeights(), {}, phrase(false)});
  kinds.push_back({"resize_sweep_20_fit", sweepHeights(), {}, phrase(true)});
  // Dragging the right border: the height (so the height rule) stays, each
  // width is new, and a fitted phrase needs a new size every time.
  const auto sweepWidths = [&] {
    return [&, at = 0](int) mutable {
      at = (at + 1) % 60;
      form.SetBounds(work.left, work.top, widths[0] - 7 * at, heights[0]);
    };
  };
  kinds.push_back({"width_sweep_20", sweepWidths(), {}, phrase(false)});
  kinds.push_back({"width_sweep_20_fit", sweepWidths(), {}, phrase(true)});

  kinds.push_back({"plain_resize", [&](int step) {
                     const int i = (step + 1) % 2;
                     SetWindowPos(plain.window, nullptr, work.left, work.top, widths[i], heights[i],
                                  SWP_NOZORDER | SWP_NOACTIVATE);
                     UpdateWindow(plain.window);
                   }, {}, [&](bool active) {
                     SetWindowPos(plain.window, HWND_TOPMOST, work.left, work.top, widths[0], heights[0],
                                  (active ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOACTIVATE);
                     UpdateWindow(plain.window);
                   }});

  for (int round = -2; round < rounds; ++round) {  // two rounds of warm-up
    for (Kind& kind : kinds) {
      form.SetBounds(work.left, work.top, widths[0], heights[0]);
      form.edt.Font().SetSize(fullPoints);
      if (kind.around) kind.around(true);
      settle();
      const double start = Now();
      for (int step = 0; step < ops; ++step) {
        kind.operation(step);
        settle();
      }
      const double elapsed = Now() - start;
      if (kind.around) kind.around(false);
      if (round >= 0) kind.perOperation.push_back(elapsed / ops);
    }
  }

  // What one resize and one repaint make the windows do.
  SetWindowSubclass(form.Handle(), Count, 1, 0);
  SetWindowSubclass(form.edt.Handle(), Count, 2, 0);
  for (const int kind : {0, 1}) {
    form.SetBounds(work.left, work.top, widths[0], heights[0]);
    settle();
    census.clear();
    kinds[static_cast<std::size_t>(kind)].operation(0);
    settle();
    for (const auto& [what, count] : census) {
      std::printf("messages %s %s %ld\n", kinds[static_cast<std::size_t>(kind)].name, what.c_str(), count);
    }
  }
  RemoveWindowSubclass(form.Handle(), Count, 1);
  RemoveWindowSubclass(form.edt.Handle(), Count, 2);

  std::printf("screen_work_area %dx%d\n", fullWidth, fullHeight);
  std::printf("font_points %d %d\n", fullPoints, otherPoints);
  std::printf("text_ok %d\n", form.edt.Text() == kFourKanji && !form.mnuFit->Checked() ? 1 : 0);
  const auto kindNamed = [&](const char* name) -> const Kind& {
    return *std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return std::strcmp(k.name, name) == 0; });
  };
  const auto roundRatios = [&](const char* with, const char* without) {
    std::vector<double> ratios;
    const Kind& a = kindNamed(with);
    const Kind& b = kindNamed(without);
    for (std::size_t r = 0; r < a.perOperation.size(); ++r) ratios.push_back(a.perOperation[r] / b.perOperation[r]);
    return Median(ratios);
  };
  std::printf("fit_ratio %.2f\n", roundRatios("resize_20_fit", "resize_20"));
  std::printf("fit_sweep_ratio %.2f\n", roundRatios("resize_sweep_20_fit", "resize_sweep_20"));
  std::printf("fit_width_sweep_ratio %.2f\n", roundRatios("width_sweep_20_fit", "width_sweep_20"));
  const double floor = Median(kinds[0].perOperation);
  for (const Kind& kind : kinds) {
    const double median = Median(kind.perOperation);
    std::printf("%s_us %.1f ratio %.2f\n", kind.name, median * 1e6, median / floor);
  }
  std::fflush(stdout);
  return 0;
}
