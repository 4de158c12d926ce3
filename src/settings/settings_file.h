#pragma once
// set.ini beside the program. Open one accessor per routine, read or write,
// and let it go: the accessor keeps nothing between accesses (StoredLook, in
// appearance.h, keeps the display window's look while the file is unchanged).
#include <cstdint>
#include <string>

#include "settings/ini_file.h"
#include "settings/settings_keys.h"

namespace settings {

// The path, worked out anew at every access.
std::wstring SettingsPath();

class SettingsFile {
 public:
  SettingsFile();

  std::int32_t Read(const IntegerKey& key) const;
  bool Read(const BoolKey& key) const;
  std::wstring Read(const StringKey& key) const;

  void Write(const IntegerKey& key, std::int32_t value);
  void Write(const BoolKey& key, bool value);
  void Write(const StringKey& key, std::wstring_view value);

 private:
  settings::TIniFile ini_;
};

}  // namespace settings
