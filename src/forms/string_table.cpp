#include "forms/string_table.h"

namespace forms {
namespace {

LANGID& ChosenLanguage() {
  static LANGID language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
  return language;
}

// A string table resource holds sixteen strings, each a length and that
// many UTF-16 units; block n holds ids (n - 1) * 16 to n * 16 - 1.
bool FindInBlock(UINT id, LANGID language, std::wstring& text) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(module, found);
  const auto* at = static_cast<const WCHAR*>(loaded ? LockResource(loaded) : nullptr);
  if (!at) return false;
  const WCHAR* end = at + SizeofResource(module, found) / sizeof(WCHAR);
  for (UINT i = 0; i < id % 16; ++i) {
    if (at >= end) return false;
    at += 1 + *at;
  }
  if (at >= end || *at == 0 || at + 1 + *at > end) return false;
  text.assign(at + 1, *at);
  return true;
}

}  // namespace

void SetTextLanguage(LANGID language) { ChosenLanguage() = language; }
LANGID TextLanguage() { return ChosenLanguage(); }

std::wstring LoadText(UINT id) {
  std::wstring text;
  if (FindInBlock(id, ChosenLanguage(), text)) return text;
  if (FindInBlock(id, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), text)) return text;
  // Whatever table has it (LoadStringW's own search).
  const WCHAR* any = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&any), 0);
  if (length > 0 && any) text.assign(any, static_cast<std::size_t>(length));
  return text;
}

}  // namespace forms
