#pragma once
// The clipboard's text as the display shows it: its Unicode text made a
// display phrase (one line, at most core::kDisplayPhraseMaxUnits units).
#include <windows.h>

#include <cstddef>
#include <string>

namespace display {

enum class ClipboardStatus {
  kText,    // the phrase is there
  kNoText,  // no Unicode text, or nothing but blanks
  kBusy,    // another program held the clipboard open through every attempt
};

struct ClipboardPhrase {
  ClipboardStatus status = ClipboardStatus::kNoText;
  std::u16string phrase;  // empty unless status is kText
};

// How long to wait for a clipboard another program holds open: it is held
// for the moment of a copy, so a few short tries do; the user is waiting
// on the other side of a key press, so they stay short.
struct ClipboardRetry {
  int attempts = 5;
  DWORD pauseMilliseconds = 20;
};

// Reads the clipboard's CF_UNICODETEXT (which the system also makes from
// plain text). `owner` is the window that opens the clipboard.
ClipboardPhrase ReadClipboardPhrase(HWND owner, const ClipboardRetry& retry = {});

// The phrase of a CF_UNICODETEXT block of `bytes` bytes: the text ends at
// its first NUL, as every program reads that format, or at the end of the
// block when it has none; nothing past the block is read, and of a long
// text only what the phrase needs (see core::DisplayPhrase).
std::u16string PhraseOfTextBlock(const void* block, std::size_t bytes);

}  // namespace display
