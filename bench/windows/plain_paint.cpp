// Floor of the tray-press figure: a tray icon whose left press shows (or
// hides) a plain window that paints one text in a font as tall as its
// client area, the least work that puts the same picture on screen. Its
// right press opens a menu with the text as its one item, as the program's
// menu holds the saved word: the benchmark picks it before each press, so
// that both start from the same state, their hidden window the foreground
// one, which the press on the tray first takes the activation from.
//
//   plain_paint.exe LEFT TOP WIDTH HEIGHT FORE BACK FACE TEXT [CAPTION]
//
// CAPTION: the window's title (default "plain_paint"); the benchmark gives
// it the display window's, whose frame Wine draws with its text, in a font
// linked for the Japanese characters, whenever the window is activated.
//
// Colours are Windows colour values (0x00BBGGRR) in decimal.
#include <windows.h>

#include <cwchar>

#include "floor_tray.h"

namespace {

struct Picture {
  COLORREF fore = RGB(255, 255, 255);
  COLORREF back = RGB(0, 0, 0);
  // Fixed buffers: no C++ library strings, whose static code would weigh
  // on the floor's size and start-up.
  wchar_t face[LF_FACESIZE] = {};
  wchar_t text[64] = {};
  wchar_t caption[128] = L"plain_paint";
  HFONT font = nullptr;
  int fontHeight = 0;
  HBRUSH brush = nullptr;
};

Picture picture;

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  if (!picture.font || picture.fontHeight != client.bottom) {
    if (picture.font) DeleteObject(picture.font);
    LOGFONTW font{};
    font.lfHeight = -client.bottom;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(font.lfFaceName, picture.face, LF_FACESIZE);
    picture.font = CreateFontIndirectW(&font);
    picture.fontHeight = client.bottom;
  }
  FillRect(dc, &client, picture.brush);
  HGDIOBJ old = SelectObject(dc, picture.font);
  SetTextColor(dc, picture.fore);
  SetBkColor(dc, picture.back);
  TextOutW(dc, 0, 0, picture.text, lstrlenW(picture.text));
  SelectObject(dc, old);
  EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case floor_tray::kTrayMessage:
      if (lParam == WM_RBUTTONDOWN) {
        // The tray menu's usual path: the owner made the foreground window,
        // the menu tracked, a message posted so that it closes properly.
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, picture.text);
        POINT at{};
        GetCursorPos(&at);
        SetForegroundWindow(window);
        TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
        PostMessageW(window, WM_NULL, 0, 0);
        DestroyMenu(menu);
      } else if (lParam == WM_LBUTTONDOWN) {
        if (IsWindowVisible(window)) {
          ShowWindow(window, SW_HIDE);
        } else {
          ShowWindow(window, SW_SHOW);
          SetForegroundWindow(window);
        }
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole client area
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_CLOSE:
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || (count != 9 && count != 10)) return 2;
  const int left = _wtoi(args[1]), top = _wtoi(args[2]), width = _wtoi(args[3]), height = _wtoi(args[4]);
  picture.fore = static_cast<COLORREF>(_wtoi(args[5]));
  picture.back = static_cast<COLORREF>(_wtoi(args[6]));
  lstrcpynW(picture.face, args[7], ARRAYSIZE(picture.face));
  lstrcpynW(picture.text, args[8], ARRAYSIZE(picture.text));
  if (count == 10) lstrcpynW(picture.caption, args[9], ARRAYSIZE(picture.caption));
  LocalFree(args);
  picture.brush = CreateSolidBrush(picture.back);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"PlainPaint";
  RegisterClassW(&windowClass);
  // The display window's frame: resizable, system menu, maximise box.
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, picture.caption,
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, left,
                                top, width, height, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;

  NOTIFYICONDATAW icon = floor_tray::AddIcon(window, L"plain_paint");
  return floor_tray::RunLoop(icon);
}
