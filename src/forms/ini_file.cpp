#include "forms/ini_file.h"

#include <windows.h>

#include "core/integer_text.h"
#include "forms/code_page.h"
#include "forms/errors.h"

namespace forms {
namespace {
constexpr std::size_t kMaxValueBytes = 2047;
constexpr wchar_t kWriteError[] = L"%s に書き込めません";

// The profile functions take a path of fewer than MAX_PATH characters; a
// program kept deeper than that still finds its file through the short
// (8.3) name of its directory, where the volume has short names. Messages
// keep the full path.
std::wstring ProfilePath(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const auto slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos || path.rfind(L"\\\\", 0) == 0) return path;
  const std::wstring directory = L"\\\\?\\" + path.substr(0, slash + 1);
  std::wstring shortened(directory.size() + 1, L'\0');
  const DWORD length = GetShortPathNameW(directory.c_str(), shortened.data(), static_cast<DWORD>(shortened.size()));
  if (length == 0 || length >= shortened.size()) return path;
  shortened.resize(length);
  shortened.erase(0, 4);  // the \\?\ again
  shortened += path.substr(slash + 1);
  return shortened.size() < MAX_PATH ? shortened : path;
}
}  // namespace

std::wstring LimitAnsiBytes(std::wstring_view text, std::size_t maxBytes) {
  if (text.size() * 2 <= maxBytes || ToAnsi(text).size() <= maxBytes) return std::wstring(text);
  std::size_t bytes = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t unitLength =
        (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    const std::size_t characterBytes = ToAnsi(text.substr(i, unitLength)).size();
    if (bytes + characterBytes > maxBytes) break;
    bytes += characterBytes;
    i += unitLength;
  }
  return std::wstring(text.substr(0, i));
}

TIniFile::~TIniFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, ProfilePath(path_).c_str()); }

std::wstring TIniFile::ReadString(const wchar_t* section, const wchar_t* key, std::wstring_view defaultValue) const {
  // The W functions keep the path and names in Unicode; the file itself is
  // read and written in the ANSI code page, as the profile functions do for
  // a file without a UTF-16 mark.
  std::wstring buffer(kMaxValueBytes + 1, L'\0');
  const std::wstring fallback(defaultValue);
  const DWORD length = GetPrivateProfileStringW(section, key, fallback.c_str(), buffer.data(),
                                                static_cast<DWORD>(buffer.size()), ProfilePath(path_).c_str());
  buffer.resize(length);
  return LimitAnsiBytes(buffer, kMaxValueBytes);
}

std::int32_t TIniFile::ReadInteger(const wchar_t* section, const wchar_t* key, std::int32_t defaultValue) const {
  return core::StoredIntegerOr(ToU16(ReadString(section, key, L"")), defaultValue);
}

bool TIniFile::ReadBool(const wchar_t* section, const wchar_t* key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const wchar_t* section, const wchar_t* key, std::wstring_view value) {
  const std::wstring text(value);
  if (!WritePrivateProfileStringW(section, key, text.c_str(), ProfilePath(path_).c_str())) {
    throw Error(FormatMessageWithPath(kWriteError, path_));
  }
}

void TIniFile::WriteInteger(const wchar_t* section, const wchar_t* key, std::int32_t value) {
  WriteString(section, key, FromU16(core::DecimalText(value)));
}

void TIniFile::WriteBool(const wchar_t* section, const wchar_t* key, bool value) {
  WriteString(section, key, value ? L"1" : L"0");
}

}  // namespace forms
