// Test tool: holds a system-wide hotkey the way another program would (a
// launcher, a screenshot tool), until its standard input closes.
//   hold_hotkey.exe <modifiers> <virtual-key>    (numbers, MOD_* and VK_*)
// Prints "held" once the hotkey is registered, "error N" when it is not.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const auto modifiers = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 0));
  const auto virtualKey = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 0));
  // A message-only window: hidden, and never under the pointer.
  HWND window = CreateWindowExW(0, L"STATIC", L"hold_hotkey", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window || !RegisterHotKey(window, 1, modifiers, virtualKey)) {
    std::printf("error %lu\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  char line[16];
  while (std::fgets(line, sizeof line, stdin)) {
  }
  UnregisterHotKey(window, 1);
  DestroyWindow(window);
  return 0;
}
