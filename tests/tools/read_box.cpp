// Test tool: prints, in UTF-8, what the visible message boxes (dialog class
// #32770) say: "caption\ttext\tbuttons" per box, one line each.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_text.h"

namespace {

struct Box {
  std::wstring text;
  std::wstring buttons;
};

BOOL CALLBACK Child(HWND child, LPARAM param) {
  auto* box = reinterpret_cast<Box*>(param);
  const std::wstring cls = ClassOf(child);
  if (lstrcmpiW(cls.c_str(), L"Static") == 0 && !TextOf(child).empty()) {
    box->text += TextOf(child);
  } else if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
    if (!box->buttons.empty()) box->buttons += L"|";
    box->buttons += TextOf(child);
  }
  return TRUE;
}

BOOL CALLBACK TopLevel(HWND window, LPARAM) {
  if (!IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
  Box box;
  EnumChildWindows(window, Child, reinterpret_cast<LPARAM>(&box));
  std::string text = Utf8(box.text);
  for (char& c : text) {
    if (c == '\r') c = '|';  // keep one box per line
    if (c == '\n') c = '~';
  }
  std::printf("%s\t%s\t%s\n", Utf8(TextOf(window)).c_str(), text.c_str(), Utf8(box.buttons).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && lstrcmpW(argv[1], L"--foreground") == 0) {
    // Which window takes the keyboard now, for a test's report of a key lost.
    const HWND foreground = GetForegroundWindow();
    std::printf("foreground %p %s \"%s\"\n", static_cast<void*>(foreground), Utf8(ClassOf(foreground)).c_str(),
                Utf8(TextOf(foreground)).c_str());
    return 0;
  }
  EnumWindows(TopLevel, 0);
  return 0;
}
