// Test tool, the half that runs inside the program: a message hook that,
// when read_inside.exe asks, writes what only the program's own process can
// read of its windows (Wine keeps menus and fonts per process): the open
// menus with their items, and every window (shown or not) with its children's texts
// and fonts. One JSON object a line, UTF-8, into read_inside.txt beside
// this DLL (written whole, then put in place).
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_text.h"

namespace {

// The exported hook runs on the hooked thread; when that thread takes the asking message from its
// queue, WriteReport has Describe visit the thread's windows. Describe appends one line per window
// or open menu to a single string, handed through the enumeration's parameter. Children,
// MenuItems, FontOf and ExtentOf return finished JSON that is spliced in as it stands, so each
// must stay valid by itself, while captions and class names go through Json. Nothing touches the
// disk until the whole string is built.
const char* Bool(bool value) { return value ? "true" : "false"; }

// The face a window's font asks for, and the face the system draws it with.
std::string FontOf(HWND window) {
  // WM_GETFONT answers null for a window that draws in the system font; the report then says null
  // instead of naming a face.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (!font) return "null";
  LOGFONTW asked{};
  if (!GetObjectW(font, sizeof asked, &asked)) return "null";
  wchar_t drawn[LF_FACESIZE] = {};
  // GetTextFaceW tells the face of the font selected into a device context, hence the selection.
  // The old font goes back before the release; without a context "drawn" stays an empty string.
  if (HDC dc = GetDC(window)) {
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextFaceW(dc, LF_FACESIZE, drawn);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
  }
  return "{\"face\":" + Json(asked.lfFaceName) + ",\"drawn\":" + Json(drawn) +
         ",\"height\":" + std::to_string(asked.lfHeight) + "}";
}

// The size of a window's caption drawn in its font, access-key marks left out.
std::string ExtentOf(HWND window) {
  std::wstring text;
  // "(&S)" is measured as "(S)", since the mark itself takes no width on the screen.
  for (wchar_t c : TextOf(window)) {
    if (c != L'&') text += c;
  }
  SIZE size{};
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (HDC dc = GetDC(window)) {
    // Without a font of its own the window is measured in the context's default font; old stays
    // null and nothing is put back.
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
  }
  // Two 32-bit numbers take at most 11 characters each, so with brackets, comma and terminator 26
  // of the 32 are used.
  char out[32];
  std::snprintf(out, sizeof out, "[%ld,%ld]", static_cast<long>(size.cx), static_cast<long>(size.cy));
  return out;
}

// Lists one level only: a submenu is just flagged, and once open it is a menu window of its own,
// which Describe reports on its own line. An invalid menu counts -1 items and gives "[]".
std::string MenuItems(HMENU menu) {
  std::string out = "[";
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    item.dwTypeData = text;
    // The call overwrites cch with the caption's length, so the structure is built anew for each
    // item. Captions are cut at 255 characters.
    item.cch = static_cast<UINT>(std::size(text));
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    if (i) out += ",";
    // MFS_DISABLED and MFS_GRAYED are the same value, so this one test covers both.
    out += "{\"text\":" + Json(text) + ",\"separator\":" + Bool(item.fType & MFT_SEPARATOR) +
           ",\"checked\":" + Bool(item.fState & MFS_CHECKED) + ",\"grayed\":" + Bool(item.fState & MFS_DISABLED) +
           ",\"submenu\":" + Bool(item.hSubMenu != nullptr) + "}";
  }
  return out + "]";
}

// Takes direct children only, from the top of the Z order down; grandchildren are not listed.
std::string Children(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  // If this fails the structure stays zeroed and no child is reported as focused.
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  std::string out = "[";
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (out.size() > 1) out += ",";
    RECT r{};
    GetWindowRect(child, &r);
    // The RECT is converted as two points, so the result is left, top, right, bottom and not a
    // size: with the client area at 100,200 on the screen, a child from 110,220 to 210,245 gives
    // [10,20,110,45].
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    out += "{\"class\":" + Json(ClassOf(child)) + ",\"text\":" + Json(TextOf(child)) +
           ",\"visible\":" + Bool(IsWindowVisible(child)) + ",\"focused\":" + Bool(thread.hwndFocus == child) +
           ",\"font\":" + FontOf(child) +
           ",\"extent\":" + ExtentOf(child) +
           ",\"rect\":[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + "]";
    const bool is_combo = lstrcmpiW(ClassOf(child).c_str(), L"ComboBox") == 0;
    if (is_combo) {
      // With nothing selected this is CB_ERR, printed as -1.
      const auto selected = SendMessageW(child, CB_GETCURSEL, 0, 0);
      std::string items = "[";
      // An owner-drawn combo box without this style keeps bare item data instead of strings, so
      // its list is left empty.
      const bool has_strings = GetWindowLongPtrW(child, GWL_STYLE) & CBS_HASSTRINGS;
      const auto count = SendMessageW(child, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; has_strings && i < count; ++i) {
        // The length excludes the terminator, which CB_GETLBTEXT writes too: one more character is
        // reserved, then cut off by the resize.
        std::wstring item(static_cast<std::size_t>(SendMessageW(child, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(SendMessageW(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        if (i) items += ",";
        items += Json(item);
      }
      out += ",\"selected\":" + std::to_string(selected) + ",\"items\":" + items + "]";
    }
    out += "}";
  }
  return out + "]";
}

BOOL CALLBACK Describe(HWND window, LPARAM param) {
  auto& report = *reinterpret_cast<std::string*>(param);
  const bool visible = IsWindowVisible(window);
  if (ClassOf(window) == L"#32768") {
    if (!visible) return TRUE;
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    if (menu) report += "{\"menu\":" + MenuItems(menu) + "}\n";
    return TRUE;
  }
  report += "{\"window\":" + Json(TextOf(window)) + ",\"class\":" + Json(ClassOf(window)) +
            ",\"visible\":" + Bool(visible) +
            ",\"font\":" + FontOf(window) + ",\"children\":" + Children(window) + "}\n";
  return TRUE;
}

void WriteReport() {
  HMODULE self = nullptr;
  // Looks the module up by an address inside this DLL, because a null module would name the host
  // program's executable. The reference count is unchanged, so no FreeLibrary is owed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&WriteReport), &self);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(self, path, MAX_PATH);
  std::wstring report_path = path;
  report_path.resize(report_path.find_last_of(L'\\') + 1);
  report_path += L"read_inside.txt";
  const std::wstring temporary = report_path + L".part";

  std::string report;
  // The hook is called on the hooked thread, so the current thread is the one that owns the window
  // asked about; windows of other threads are not listed.
  EnumThreadWindows(GetCurrentThreadId(), Describe, reinterpret_cast<LPARAM>(&report));
  report += "{\"end\":true}\n";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
  CloseHandle(file);
  // Must follow CloseHandle: the file was opened without sharing, and a rename would fail while it
  // is open. The reader polls for the final name and so cannot pick up a half-written report.
  MoveFileExW(temporary.c_str(), report_path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ReadInsideHook(int code, WPARAM removed, LPARAM param) {
  // Registering the same string gives the same number in both processes, which is how the posted
  // message is recognised here.
  static const UINT ask = RegisterWindowMessageW(L"MiharukaTestReadInside");
  const auto* message = reinterpret_cast<const MSG*>(param);
  // A message only peeked at passes through the hook as well and comes again when removed; waiting
  // for PM_REMOVE gives one report per request.
  if (code == HC_ACTION && removed == PM_REMOVE && message->message == ask) WriteReport();
  return CallNextHookEx(nullptr, code, removed, param);
}
