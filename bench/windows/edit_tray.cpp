// Floor of the memory figure: what the display window is at start, and no
// more. A hidden top-level window holding an edit box, an icon in the
// notification area, and the program's own manifest (edit_tray.rc), which
// asks for common controls 6: under Wine, as on Windows, a process with
// that manifest loads comctl32 version 6 for its first standard control.
#include <windows.h>

#include "floor_tray.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = floor_tray::QuitOnDestroy;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"EditTray";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"edit_tray",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, 0,
                                300, 200, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  // The display's box: a sunken single-line edit filling the client area.
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                              0, 280, 160, window, nullptr, instance, nullptr);
  if (!edit) return 1;

  NOTIFYICONDATAW icon = floor_tray::AddIcon(window, L"edit_tray");
  return floor_tray::RunLoop(icon);
}
