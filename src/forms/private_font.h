#pragma once
// Fonts a program can bring along: whether a face can be had, and a font
// file loaded for this process only.
#include <windows.h>

#include <string>
#include <string_view>

namespace forms {

// Whether a font of face `face` can be had here: installed on the system,
// or loaded by this process (see PrivateFontFile). Compared as Windows
// compares face names, without regard to case.
bool FaceAvailable(std::wstring_view face);

// A font file loaded for this process only (FR_PRIVATE): nothing is
// installed, no other program sees it, and it is let go with the object.
class PrivateFontFile {
 public:
  PrivateFontFile() = default;
  // Loads the fonts of `path`; none when the file holds no font the system
  // can read (Loaded() is false then). Only a single TrueType or OpenType
  // font whose tables all lie within the file is handed to the system.
  explicit PrivateFontFile(std::wstring path);
  ~PrivateFontFile();
  PrivateFontFile(const PrivateFontFile&) = delete;
  PrivateFontFile& operator=(const PrivateFontFile&) = delete;
  PrivateFontFile(PrivateFontFile&& other) noexcept;
  PrivateFontFile& operator=(PrivateFontFile&& other) noexcept;

  bool Loaded() const { return fontCount_ > 0; }
  // How many fonts the file added.
  int FontCount() const { return fontCount_; }
  const std::wstring& Path() const { return path_; }

 private:
  void Release();

  std::wstring path_;
  int fontCount_ = 0;
};

}  // namespace forms
