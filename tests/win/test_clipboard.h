#pragma once
// Puts text on the clipboard the way another program would.
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

namespace test_clipboard {

// Empties the clipboard and puts `text` there as CF_UNICODETEXT with its
// NUL (nothing at all for nullopt). False when the clipboard could not be
// had.
inline bool Put(HWND owner, std::optional<std::u16string> text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool done = true;
  if (text) {
    const std::size_t bytes = (text->size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    done = memory != nullptr;
    if (memory) {
      std::memcpy(GlobalLock(memory), text->c_str(), bytes);
      GlobalUnlock(memory);
      done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
  }
  CloseClipboard();
  return done;
}

}  // namespace test_clipboard
