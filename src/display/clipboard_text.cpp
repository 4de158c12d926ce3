/*
 * Copies the clipboard's Unicode text out as a display phrase, trying again while the clipboard
 * cannot be opened. Two scope guards keep the order Windows needs: locals are destroyed in
 * reverse, so the memory is unlocked before the clipboard is closed. The phrase is built as its
 * own string while both are held.
 */
#include "display/clipboard_text.h"

#include <string>
#include <string_view>

#include "core/display_phrase.h"

namespace display {
namespace {

// The clipboard is the whole desktop's: whoever opens it must close it.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

class LockedMemory {
 public:
  explicit LockedMemory(HGLOBAL memory) : memory_(memory), at_(GlobalLock(memory)) {}
  ~LockedMemory() {
    if (at_) GlobalUnlock(memory_);
  }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;
  const void* At() const { return at_; }

 private:
  HGLOBAL memory_;
  void* at_;
};

}  // namespace

std::u16string PhraseOfTextBlock(const void* block, std::size_t bytes) {
  if (!block) return {};
  const auto* units = static_cast<const char16_t*>(block);
  // Rounds down, so an odd last byte is not read: 7 bytes give 3 units.
  const std::size_t count = bytes / sizeof(char16_t);
  const char16_t* end = std::char_traits<char16_t>::find(units, count, u'\0');
  return core::DisplayPhrase(std::u16string_view(units, end ? static_cast<std::size_t>(end - units) : count));
}

ClipboardPhrase ReadClipboardPhrase(HWND owner, const ClipboardRetry& retry) {
  for (int attempt = 1;; ++attempt) {
    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen()) {
      // Checked before the pause, so the last failure returns at once: 5 attempts sleep at most 4
      // times, 80 ms by default. A limit of zero still tries once.
      if (attempt >= retry.attempts) return {ClipboardStatus::kBusy, {}};
      Sleep(retry.pauseMilliseconds);
      continue;
    }
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return {};
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    // The block's own size bounds the reading: its text need not end in a
    // NUL when another program put it there.
    const auto memory = static_cast<HGLOBAL>(data);
    const std::size_t bytes = GlobalSize(memory);
    LockedMemory locked(memory);
    std::u16string phrase = PhraseOfTextBlock(locked.At(), bytes);
    // A failed lock ends here too: its null block gives an empty phrase, reported as kNoText.
    if (phrase.empty()) return {};
    return {ClipboardStatus::kText, std::move(phrase)};
  }
}

}  // namespace display
