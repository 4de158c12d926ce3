#include "settings/ini_file.h"

#include <windows.h>

#include <climits>
#include <optional>

#include "core/integer_text.h"
#include "forms/errors.h"
#include "settings/file_read.h"
#include "settings/file_replace.h"
#include "forms/handles.h"
#include "settings/program_dir.h"

namespace settings {
namespace {
constexpr std::size_t kMaxValueBytes = 2047;

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The profile functions take a path of fewer than MAX_PATH characters; a
// program kept deeper than that still finds its file through the short (8.3)
// form of its path, where the volume has short names. Messages keep the full
// path.
std::wstring ProfilePath(const std::wstring& path) { return PathWithinMaxPath(path); }

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The file's bytes: none where there is no file yet, no answer at all where
// it cannot be read.
std::optional<std::string> ReadFileBytes(const std::wstring& path) {
  forms::UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  const std::int64_t size = FileSize(file.Get());
  if (size < 0 || size > INT_MAX) return std::nullopt;
  return ReadBytes(file.Get(), static_cast<std::size_t>(size));
}

// The text of a file without the UTF-16LE mark. One without any mark is in
// the ANSI code page, as the profile functions wrote it; the other marks are
// taken at their word.
std::wstring DecodeProfileText(std::string_view bytes, unsigned codePage) {
  if (bytes.starts_with(kUtf16BeMark)) {
    std::wstring text;
    for (std::size_t i = kUtf16BeMark.size(); i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                          static_cast<unsigned char>(bytes[i + 1])));
    }
    return text;
  }
  if (bytes.starts_with(kUtf8Mark)) return forms::FromAnsi(bytes.substr(kUtf8Mark.size()), CP_UTF8);
  return forms::FromAnsi(bytes, codePage);
}

std::string Utf16LeWithMark(std::wstring_view text) {
  std::string bytes(kUtf16LeMark);
  bytes.reserve(bytes.size() + 2 * text.size());
  for (const wchar_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
  }
  return bytes;
}

}  // namespace

std::wstring LimitAnsiBytes(std::wstring_view text, std::size_t maxBytes, unsigned codePage) {
  if (text.size() * 2 <= maxBytes || forms::ToAnsi(text, codePage).size() <= maxBytes) return std::wstring(text);
  std::size_t bytes = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t unitLength = (IsHighSurrogate(text[i]) && i + 1 < text.size()) ? 2 : 1;
    const std::size_t characterBytes = forms::ToAnsi(text.substr(i, unitLength), codePage).size();
    if (bytes + characterBytes > maxBytes) break;
    bytes += characterBytes;
    i += unitLength;
  }
  return std::wstring(text.substr(0, i));
}

TIniFile::~TIniFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, ProfilePath(path_).c_str()); }

std::wstring TIniFile::ReadString(const wchar_t* section, const wchar_t* key, std::wstring_view defaultValue) const {
  // The W functions keep the path and names in Unicode; an ANSI file's bytes
  // are read in the system's code page, a UTF-16 file's as they are.
  std::wstring buffer(kMaxValueBytes + 1, L'\0');
  const std::wstring fallback(defaultValue);
  const DWORD length = GetPrivateProfileStringW(section, key, fallback.c_str(), buffer.data(),
                                                static_cast<DWORD>(buffer.size()), ProfilePath(path_).c_str());
  buffer.resize(length);
  // A value longer than the buffer is cut by the system, in a UTF-16 file
  // possibly between the two halves of a character.
  if (length == kMaxValueBytes && IsHighSurrogate(buffer.back())) buffer.pop_back();
  return LimitAnsiBytes(buffer, kMaxValueBytes, codePage_);
}

std::int32_t TIniFile::ReadInteger(const wchar_t* section, const wchar_t* key, std::int32_t defaultValue) const {
  return core::StoredIntegerOr(forms::ToU16(ReadString(section, key, L"")), defaultValue);
}

bool TIniFile::ReadBool(const wchar_t* section, const wchar_t* key, bool defaultValue) const {
  return core::StoredBoolOr(forms::ToU16(ReadString(section, key, L"")), defaultValue);
}

void TIniFile::WriteString(const wchar_t* section, const wchar_t* key, std::wstring_view value) {
  const std::wstring text(value);
  // Written to an ANSI file, a character the code page lacks would be stored
  // as '?' or a look-alike, and the write reported as done.
  if (!forms::AnsiCanHold(section, codePage_) || !forms::AnsiCanHold(key, codePage_) || !forms::AnsiCanHold(text, codePage_)) {
    MakeUnicode();
  }
  if (!WritePrivateProfileStringW(section, key, text.c_str(), ProfilePath(path_).c_str())) {
    throw forms::Error(forms::FormatMessageWithPath(writeError_, path_));
  }
}

void TIniFile::WriteInteger(const wchar_t* section, const wchar_t* key, std::int32_t value) {
  WriteString(section, key, forms::FromU16(core::DecimalText(value)));
}

void TIniFile::WriteBool(const wchar_t* section, const wchar_t* key, bool value) {
  WriteString(section, key, value ? L"1" : L"0");
}

// Rewrites the file as UTF-16LE with its mark, every line as it was. The
// profile functions keep the form they find, so from then on they read and
// write it in Unicode.
void TIniFile::MakeUnicode() {
  // What the system may still hold of the file goes to the disk first.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, ProfilePath(path_).c_str());
  const std::optional<std::string> bytes = ReadFileBytes(path_);
  if (!bytes) throw forms::Error(forms::FormatMessageWithPath(writeError_, path_));
  if (bytes->starts_with(kUtf16LeMark)) return;
  if (ReplaceFileContents(path_, Utf16LeWithMark(DecodeProfileText(*bytes, codePage_))) != ReplaceResult::kDone) {
    throw forms::Error(forms::FormatMessageWithPath(writeError_, path_));
  }
}

}  // namespace settings
