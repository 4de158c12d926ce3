// What every floor shares with the program: an icon in the notification
// area that sends its mouse messages to a window, and the message loop.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace floor_tray {

inline constexpr UINT kTrayMessage = WM_USER + 100;

inline NOTIFYICONDATAW AddIcon(HWND window, const wchar_t* tip) {
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof(icon);
  icon.hWnd = window;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = kTrayMessage;
  icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  lstrcpynW(icon.szTip, tip, ARRAYSIZE(icon.szTip));
  Shell_NotifyIconW(NIM_ADD, &icon);
  return icon;
}

// Runs until WM_QUIT, then takes the icon away.
inline int RunLoop(NOTIFYICONDATAW& icon) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Shell_NotifyIconW(NIM_DELETE, &icon);
  return 0;
}

// A window procedure that only ends the loop when its window goes.
inline LRESULT CALLBACK QuitOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace floor_tray
