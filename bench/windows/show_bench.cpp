// The tray press's path in-process, in parts: the display window shown from
// hidden with the word on it (ShowAndReload: set.ini read, shown, activated,
// the box focused) and then painted, against a plain window with the same
// frame and caption shown, activated and painted with TextOutW.
//
//   show_bench.exe [ROUNDS]
//
// Run it from a folder with the benchmark's set.ini beside it. Medians over
// the rounds, in milliseconds: show (until the window is shown, painted
// and focused: Show paints before it sets the focus), paint (any paint
// left then), and the same two of the plain window.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "display_bench.h"
#include "settings/appearance.h"
#include "settings/settings_file.h"

namespace {

using bench::Median;
using bench::Now;

const wchar_t kWord[] = L"薔薇鬱蒼";

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HFONT plainFont = nullptr;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    if (!plainFont) {
      LOGFONTW font{};
      font.lfHeight = -client.bottom;
      font.lfCharSet = SHIFTJIS_CHARSET;
      lstrcpynW(font.lfFaceName, L"IPAex明朝", LF_FACESIZE);
      plainFont = CreateFontIndirectW(&font);
    }
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ old = SelectObject(dc, plainFont);
    SetTextColor(dc, RGB(0, 255, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 0, 0, kWord, lstrlenW(kWord));
    SelectObject(dc, old);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 20;
  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);

  WNDCLASSW plainClass{};
  plainClass.lpfnWndProc = PlainProc;
  plainClass.hInstance = GetModuleHandleW(nullptr);
  plainClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  plainClass.lpszClassName = L"PlainShow";
  RegisterClassW(&plainClass);
  wchar_t caption[256] = {};
  GetWindowTextW(form.Handle(), caption, 256);
  HWND plain = CreateWindowExW(0, plainClass.lpszClassName, caption,
                               WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, form.Left(),
                               form.Top(), form.Width(), form.Height(), nullptr, nullptr, plainClass.hInstance, nullptr);

  std::vector<double> show, paint, plainShow, plainPaint, read, bare;
  for (int round = -1; round < rounds; ++round) {  // the first of each is not counted
    form.Close();
    Pump();
    form.edt.SetText(kWord);  // as the word picked from the tray menu
    Pump();
    Sleep(50);
    double t = Now();
    form.mnuShowClick();
    const double shown = Now();
    UpdateWindow(form.Handle());
    UpdateWindow(form.edt.Handle());
    const double painted = Now();
    Pump();

    ShowWindow(plain, SW_HIDE);
    Pump();
    Sleep(50);
    const double p0 = Now();
    ShowWindow(plain, SW_SHOW);
    SetForegroundWindow(plain);
    const double p1 = Now();
    UpdateWindow(plain);
    const double p2 = Now();
    ShowWindow(plain, SW_HIDE);
    Pump();

    // The parts of the show: the stored look read, and the window shown
    // and activated without it.
    const double r0 = Now();
    {
      settings::SettingsFile ini;
      settings::ReadAppearance(ini);
    }
    const double r1 = Now();
    form.Close();
    Pump();
    form.edt.SetText(kWord);
    Pump();
    Sleep(50);
    const double b0 = Now();
    form.Show();
    const double b1 = Now();
    UpdateWindow(form.Handle());
    UpdateWindow(form.edt.Handle());
    Pump();
    if (round < 0) continue;
    read.push_back((r1 - r0) * 1e3);
    bare.push_back((b1 - b0) * 1e3);
    show.push_back((shown - t) * 1e3);
    paint.push_back((painted - shown) * 1e3);
    plainShow.push_back((p1 - p0) * 1e3);
    plainPaint.push_back((p2 - p1) * 1e3);
  }
  std::printf("show_ms %.2f\npaint_ms %.2f\nplain_show_ms %.2f\nplain_paint_ms %.2f\nread_ms %.2f\nbare_show_ms %.2f\n",
              Median(show), Median(paint), Median(plainShow), Median(plainPaint), Median(read), Median(bare));
  DestroyWindow(plain);
  application.DestroyForms();
  return 0;
}
