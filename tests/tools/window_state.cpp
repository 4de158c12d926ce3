// Test tool, a small window spy: for each top-level window whose title
// starts with the argument, prints one line of JSON with what can be seen
// of it: shown, always on top, window and client rectangles, its edit
// box's text, place and visibility, and the facts strip's and the strokes
// canvas's text, place and visibility, the handwriting pad's drawing area
// and its candidate list's items (null when the window has none).
//   window_state.exe <title prefix>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_text.h"

namespace {

const wchar_t* gPrefix = L"";

struct Children {
  HWND edit = nullptr;
  HWND strip = nullptr;
  HWND canvas = nullptr;
  HWND area = nullptr;
  HWND list = nullptr;
};

BOOL CALLBACK FindChildren(HWND child, LPARAM param) {
  auto& found = *reinterpret_cast<Children*>(param);
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  if (!found.edit && lstrcmpiW(cls, L"Edit") == 0) found.edit = child;
  if (!found.strip && lstrcmpiW(cls, L"MiharukaKanjiStrip") == 0) found.strip = child;
  if (!found.canvas && lstrcmpiW(cls, L"MiharukaStrokeCanvas") == 0) found.canvas = child;
  if (!found.area && lstrcmpiW(cls, L"MiharukaDrawingArea") == 0) found.area = child;
  if (!found.list && lstrcmpiW(cls, L"ListBox") == 0) found.list = child;
  return TRUE;
}

// A child's rectangle in its parent's client coordinates.
std::string RectIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  char text[96];
  std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return text;
}

// A list box's items, as JSON strings (the system carries LB_GETTEXT's
// text across processes).
std::string ItemsOf(HWND list) {
  std::string items = "[";
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count)) return "null";
  for (DWORD_PTR i = 0; i < count && static_cast<LONG_PTR>(count) > 0; ++i) {
    wchar_t text[64] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
    if (i) items += ", ";
    items += Json(std::wstring(text, length < 64 ? length : 0));
  }
  return items + "]";
}

BOOL CALLBACK TopLevel(HWND window, LPARAM) {
  const std::wstring title = TextOf(window);
  if (title.rfind(gPrefix, 0) != 0) return TRUE;
  RECT r{}, c{};
  GetWindowRect(window, &r);
  GetClientRect(window, &c);
  const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
  Children children;
  EnumChildWindows(window, FindChildren, reinterpret_cast<LPARAM>(&children));
  const std::string editPart = children.edit ? Json(ContentsOf(children.edit)) : "null";
  const std::string editRect = children.edit ? RectIn(window, children.edit) : "null";
  const auto childPart = [window](HWND child) -> std::string {
    if (!child) return "null";
    return "{\"text\": " + Json(ContentsOf(child)) + ", \"visible\": " + (IsWindowVisible(child) ? "true" : "false") +
           ", \"rect\": " + RectIn(window, child) + "}";
  };
  const std::string stripPart = childPart(children.strip);
  const std::string canvasPart = childPart(children.canvas);
  const std::string areaPart = childPart(children.area);
  const std::string listPart = children.list ? ItemsOf(children.list) : "null";
  // The keyboard focus of the window's thread, which the system answers for
  // any process: a test waits for a click to have put it in the box.
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  const bool editFocused = children.edit &&
                           GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
                           thread.hwndFocus == children.edit;
  std::printf(
      "{\"title\": %s, \"visible\": %s, \"topmost\": %s, \"zoomed\": %s, \"rect\": [%ld, %ld, %ld, %ld], "
      "\"client\": [%ld, %ld], \"owned\": %s, \"edit\": %s, \"edit_rect\": %s, \"edit_visible\": %s, "
      "\"edit_focused\": %s, \"strip\": %s, \"canvas\": %s, \"area\": %s, \"list\": %s}\n",
      Json(title).c_str(), IsWindowVisible(window) ? "true" : "false", (ex & WS_EX_TOPMOST) ? "true" : "false",
      IsZoomed(window) ? "true" : "false", r.left, r.top, r.right - r.left, r.bottom - r.top, c.right, c.bottom,
      GetWindow(window, GW_OWNER) ? "true" : "false", editPart.c_str(), editRect.c_str(),
      children.edit && IsWindowVisible(children.edit) ? "true" : "false", editFocused ? "true" : "false",
      stripPart.c_str(), canvasPart.c_str(),
      areaPart.c_str(), listPart.c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc > 1) gPrefix = argv[1];
  EnumWindows(TopLevel, 0);
  return 0;
}
