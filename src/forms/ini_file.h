#pragma once
// An accessor on a Windows profile (INI) file, in the system's ANSI code
// page. Every read asks the system for the value as the file holds it now.
#include <cstdint>
#include <string>

namespace forms {

class TIniFile {
 public:
  // `writeError` is the text of a refused write, %s standing for the path.
  TIniFile(std::wstring path, std::wstring writeError) : path_(std::move(path)), writeError_(std::move(writeError)) {}
  // Asks the system to write out buffered changes of the file.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::wstring& FileName() const { return path_; }

  // At most 2047 bytes of the value in the ANSI code page.
  std::wstring ReadString(const wchar_t* section, const wchar_t* key, std::wstring_view defaultValue) const;
  std::int32_t ReadInteger(const wchar_t* section, const wchar_t* key, std::int32_t defaultValue) const;
  bool ReadBool(const wchar_t* section, const wchar_t* key, bool defaultValue) const;

  // A refused write raises forms::Error with the write error's text.
  void WriteString(const wchar_t* section, const wchar_t* key, std::wstring_view value);
  void WriteInteger(const wchar_t* section, const wchar_t* key, std::int32_t value);
  void WriteBool(const wchar_t* section, const wchar_t* key, bool value);

 private:
  std::wstring path_;
  std::wstring writeError_;
};

// Cuts text so that its ANSI form fits in `maxBytes`, never inside a character.
std::wstring LimitAnsiBytes(std::wstring_view text, std::size_t maxBytes);

}  // namespace forms
