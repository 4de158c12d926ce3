#pragma once
// An accessor on a Windows profile (INI) file. The file is kept in the
// system's ANSI code page, as the profile functions write it, for as long as
// every value written fits that code page; the first value that does not turns
// the file into UTF-16 with its mark, which the profile functions then read
// and write in Unicode, and it stays so. Every read asks the system for the
// value as the file holds it now, in either form.
#include <cstdint>
#include <string>

#include "forms/code_page.h"

namespace settings {

class TIniFile {
 public:
  // `codePage` is the one the system writes the file in; tests name another
  // to see what a system with that code page does.
  explicit TIniFile(std::wstring path, unsigned codePage = forms::kAnsiCodePage)
      : path_(std::move(path)), codePage_(codePage) {}
  // Asks the system to write out buffered changes of the file.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::wstring& FileName() const { return path_; }
  // The text of a refused write, %s standing for the path.
  void SetWriteErrorText(std::wstring text) { writeError_ = std::move(text); }

  // At most 2047 bytes of the value in the ANSI code page, in either form of
  // the file, so a value reads the same after the file has turned UTF-16.
  std::wstring ReadString(const wchar_t* section, const wchar_t* key, std::wstring_view defaultValue) const;
  std::int32_t ReadInteger(const wchar_t* section, const wchar_t* key, std::int32_t defaultValue) const;
  bool ReadBool(const wchar_t* section, const wchar_t* key, bool defaultValue) const;

  // A refused write raises forms::Error with the write error's text.
  void WriteString(const wchar_t* section, const wchar_t* key, std::wstring_view value);
  void WriteInteger(const wchar_t* section, const wchar_t* key, std::int32_t value);
  void WriteBool(const wchar_t* section, const wchar_t* key, bool value);

 private:
  void MakeUnicode();

  std::wstring path_;
  unsigned codePage_;
  std::wstring writeError_ = L"%s";
};

// Cuts text so that its form in the code page fits in `maxBytes`, never
// inside a character. A character the code page lacks counts as the bytes it
// would be given there.
std::wstring LimitAnsiBytes(std::wstring_view text, std::size_t maxBytes, unsigned codePage = forms::kAnsiCodePage);

}  // namespace settings
