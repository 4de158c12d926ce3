// Test tool, a small window spy: for each top-level window whose title
// starts with the argument, prints one line of JSON with what can be seen
// of it: shown, always on top, window and client rectangles, and its edit
// box's text.
//   window_state.exe <title prefix>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_text.h"

namespace {

std::string Json(const std::wstring& text) {
  std::string out = "\"";
  for (char c : Utf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const wchar_t* gPrefix = L"";

BOOL CALLBACK TopLevel(HWND window, LPARAM) {
  const std::wstring title = TextOf(window);
  if (title.rfind(gPrefix, 0) != 0) return TRUE;
  RECT r{}, c{};
  GetWindowRect(window, &r);
  GetClientRect(window, &c);
  const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
  const HWND edit = FirstEditChild(window);
  const std::string editPart = edit ? Json(ContentsOf(edit)) : "null";
  std::printf(
      "{\"title\": %s, \"visible\": %s, \"topmost\": %s, \"zoomed\": %s, \"rect\": [%ld, %ld, %ld, %ld], "
      "\"client\": [%ld, %ld], \"owned\": %s, \"edit\": %s}\n",
      Json(title).c_str(), IsWindowVisible(window) ? "true" : "false", (ex & WS_EX_TOPMOST) ? "true" : "false",
      IsZoomed(window) ? "true" : "false", r.left, r.top, r.right - r.left, r.bottom - r.top, c.right, c.bottom,
      GetWindow(window, GW_OWNER) ? "true" : "false", editPart.c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc > 1) gPrefix = argv[1];
  EnumWindows(TopLevel, 0);
  return 0;
}
