/*
 * Converts between UTF-16 and a code page through the Win32 calls, asking first for the size and
 * then filling a string of exactly that size. ToAnsi and FromAnsi let the system substitute what
 * does not convert and return an empty string on failure, whereas FromAnsiExact and AnsiCanHold
 * report such text. The functions share no state.
 */
#include "forms/code_page.h"

#include <windows.h>

#include <climits>

namespace forms {

std::string ToAnsi(std::wstring_view text, unsigned codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  // The explicit length means the view needs no terminator and the size counts none.
  const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(codePage, 0, text.data(), length, result.data(), size, nullptr, nullptr);
  return result;
}

std::wstring FromAnsi(std::string_view bytes, unsigned codePage) {
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(codePage, 0, bytes.data(), length, result.data(), size);
  return result;
}

std::optional<std::wstring> FromAnsiExact(std::string_view bytes, unsigned codePage) {
  // An empty text is valid, but the Win32 call fails on a length of 0, so it is answered here.
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, result.data(), size) != size) {
    return std::nullopt;
  }
  return result;
}

bool AnsiCanHold(std::wstring_view text, unsigned codePage) {
  if (text.empty()) return true;
  if (text.size() > INT_MAX) return false;
  // CP_ACP is only an alias; the real page number is needed to notice a system that runs on UTF-8.
  const UINT page = codePage == CP_ACP ? GetACP() : codePage;
  // UTF-8 as the system's code page takes neither the flag nor the default
  // character; there only the round trip below can tell (a lone surrogate).
  const bool utf = page == CP_UTF8 || page == CP_UTF7;
  const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(page, flags, text.data(), length, nullptr, 0, nullptr,
                                       utf ? nullptr : &usedDefault);
  if (size <= 0 || usedDefault) return false;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(page, flags, text.data(), length, bytes.data(), size, nullptr, utf ? nullptr : &usedDefault);
  // In UTF-8 a lone 0xD800 is written as U+FFFD, so the text read back differs and the answer is
  // false.
  return !usedDefault && FromAnsi(bytes, page) == text;
}

// Copies unit by unit, which keeps surrogate pairs intact because wchar_t is 16 bits wide on
// Windows.
std::u16string ToU16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
std::wstring FromU16(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace forms
