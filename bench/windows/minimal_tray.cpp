// Floor of the start-up and memory figures: a program that only puts an
// icon in the notification area and then waits in its message loop.
#include <windows.h>

#include "floor_tray.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = floor_tray::QuitOnDestroy;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"MinimalTray";
  RegisterClassW(&windowClass);
  // A hidden top-level window receives the tray's messages, as in the program.
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"minimal_tray", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                100, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;

  NOTIFYICONDATAW icon = floor_tray::AddIcon(window, L"minimal_tray");
  return floor_tray::RunLoop(icon);
}
