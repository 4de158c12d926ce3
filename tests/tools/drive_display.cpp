// Test tool: drives the display window of a running ミハルカ through the
// messages the tray sends it, many times over, and measures the process
// before and after.
//   drive_display.exe <title prefix> <cycles> <word every> <word>
// Each cycle: a left press on the icon (show), a resize, a left press again
// (hide). Every <word every> cycles (0: never) the word is put on the
// display and added, the next time deleted again, through the tray menu
// (its right press, then the access keys W and A or D).
// Prints JSON lines: {"phase": "start" | "end", ...} with the process's
// working set, pagefile and private bytes, GDI and USER objects (0 where the
// system does not count them) and kernel handles; the end line also gives
// the last bounds set and how many words were added and deleted.
// Exits 1 with a message on standard error when the window does not answer.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tool_text.h"

namespace {

constexpr UINT kTrayNotify = WM_USER + 100;
constexpr DWORD kAnswerMs = 20000;

const wchar_t* gPrefix = L"";
HWND gFound = nullptr;

BOOL CALLBACK FindDisplay(HWND window, LPARAM) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (std::wcsncmp(title, gPrefix, std::wcslen(gPrefix)) == 0) {
    gFound = window;
    return FALSE;
  }
  return TRUE;
}

struct MenuSearch {
  DWORD pid;
  bool found;
};

BOOL CALLBACK FindMenu(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<MenuSearch*>(param);
  wchar_t cls[32] = {};
  GetClassNameW(window, cls, 32);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && std::wcscmp(cls, L"#32768") == 0 && IsWindowVisible(window)) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

bool MenuOpen(DWORD pid) {
  MenuSearch search{pid, false};
  EnumWindows(FindMenu, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "drive_display: %s (error %lu)\n", what, GetLastError());
  std::exit(1);
}

void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const char* what) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kAnswerMs, &result)) Fail(what);
}

bool WaitUntil(bool (*done)(DWORD), DWORD pid, bool wanted) {
  for (int i = 0; i < 2000; ++i) {
    if (done(pid) == wanted) return true;
    Sleep(5);
  }
  return false;
}

// The tray menu's command through its access keys, as a user types them.
void MenuCommand(HWND window, DWORD pid, wchar_t command) {
  PostMessageW(window, kTrayNotify, 0, WM_RBUTTONDOWN);
  if (!WaitUntil(MenuOpen, pid, true)) Fail("the tray menu did not open");
  PostMessageW(window, WM_CHAR, L'w', 0);
  PostMessageW(window, WM_CHAR, command, 0);
  if (!WaitUntil(MenuOpen, pid, false)) Fail("the tray menu did not close");
  // Answered once the chosen command's handler has returned.
  Send(window, WM_NULL, 0, 0, "no answer after the menu command");
}

void Measure(const char* phase, HANDLE process, DWORD pid, const std::string& extra) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  DWORD handles = 0;
  GetProcessHandleCount(process, &handles);
  std::printf(
      "{\"phase\": \"%s\", \"pid\": %lu, \"working_set\": %llu, \"pagefile\": %llu, \"private\": %llu, "
      "\"gdi\": %lu, \"user\": %lu, \"handles\": %lu%s}\n",
      phase, pid, static_cast<unsigned long long>(memory.WorkingSetSize),
      static_cast<unsigned long long>(memory.PagefileUsage), static_cast<unsigned long long>(memory.PrivateUsage),
      GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS), handles, extra.c_str());
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: drive_display <title prefix> <cycles> <word every> <word>\n");
    return 2;
  }
  gPrefix = argv[1];
  const long cycles = std::wcstol(argv[2], nullptr, 10);
  const long wordEvery = std::wcstol(argv[3], nullptr, 10);
  const wchar_t* word = argv[4];

  EnumWindows(FindDisplay, 0);
  HWND window = gFound;
  if (!window) Fail("no display window");
  const HWND edit = FirstEditChild(window);
  if (!edit) Fail("no edit box in the display window");
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) Fail("cannot open the process");

  Measure("start", process, pid, "");
  long added = 0, deleted = 0;
  int left = 0, top = 0, width = 0, height = 0;
  for (long i = 0; i < cycles; ++i) {
    Send(window, kTrayNotify, 0, WM_LBUTTONDOWN, "no answer to the show press");
    if (!IsWindowVisible(window)) Fail("the window did not show");
    left = 10 + static_cast<int>(i % 50);
    top = 20 + static_cast<int>(i % 40);
    width = 300 + static_cast<int>((i * 37) % 500);
    height = 100 + static_cast<int>((i * 53) % 400);
    if (!SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) Fail("resize");
    Send(window, kTrayNotify, 0, WM_LBUTTONDOWN, "no answer to the hide press");
    if (IsWindowVisible(window)) Fail("the window did not hide");
    if (wordEvery > 0 && i % wordEvery == 0) {
      const bool add = added == deleted;
      Send(window, WM_NULL, 0, 0, "no answer");
      DWORD_PTR ignored = 0;
      if (!SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word), SMTO_NORMAL, kAnswerMs,
                               &ignored)) {
        Fail("cannot put the word on the display");
      }
      MenuCommand(window, pid, add ? L'a' : L'd');
      (add ? added : deleted) += 1;
    }
  }
  char extra[200];
  std::snprintf(extra, sizeof extra, ", \"cycles\": %ld, \"added\": %ld, \"deleted\": %ld, \"bounds\": [%d, %d, %d, %d]",
                cycles, added, deleted, left, top, width, height);
  Measure("end", process, pid, extra);
  CloseHandle(process);
  return 0;
}
