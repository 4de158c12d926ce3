// Test tool: prints what only the program's own process can read of its
// windows (see read_inside_hook.cpp): plants the hook DLL in the thread of
// the first window whose title starts with the argument, asks it for a
// report and prints the report. Exit code 2 when no window or no report.
//   read_inside.exe <title prefix>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_text.h"

namespace {

struct Search {
  std::wstring prefix;
  HWND found = nullptr;
};

BOOL CALLBACK Match(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (TextOf(window).rfind(search->prefix, 0) == 0 && ClassOf(window) != L"#32770") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring Beside(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring result = path;
  result.resize(result.find_last_of(L'\\') + 1);
  return result + name;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  Search search{argv[1]};
  EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    std::fprintf(stderr, "no window whose title starts so\n");
    return 2;
  }
  const std::wstring report_path = Beside(L"read_inside.txt");
  DeleteFileW(report_path.c_str());
  HMODULE hook_dll = LoadLibraryW(Beside(L"read_inside_hook.dll").c_str());
  const auto hook = hook_dll ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hook_dll, "ReadInsideHook"))) : nullptr;
  if (!hook) {
    std::fprintf(stderr, "read_inside_hook.dll not loaded\n");
    return 2;
  }
  const DWORD thread = GetWindowThreadProcessId(search.found, nullptr);
  HHOOK planted = SetWindowsHookExW(WH_GETMESSAGE, hook, hook_dll, thread);
  if (!planted) {
    std::fprintf(stderr, "hook not planted: %lu\n", GetLastError());
    return 2;
  }
  PostMessageW(search.found, RegisterWindowMessageW(L"MiharukaTestReadInside"), 0, 0);
  int status = 2;
  for (int tries = 0; tries < 100; ++tries) {
    HANDLE file = CreateFileW(report_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char buffer[4096];
      DWORD read = 0;
      while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) fwrite(buffer, 1, read, stdout);
      CloseHandle(file);
      status = 0;
      break;
    }
    Sleep(100);
  }
  UnhookWindowsHookEx(planted);
  if (status) std::fprintf(stderr, "no report within ten seconds\n");
  return status;
}
