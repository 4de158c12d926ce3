#pragma once
// What set.ini says the display window looks like: read in one place for
// the start-up, every show and the settings dialog.
#include <cstdint>
#include <string>

#include "settings/settings_file.h"

namespace settings {

struct Appearance {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t backColor = 0;
  std::int32_t foreColor = 0;
  std::wstring fontName;
};

Appearance ReadAppearance(const SettingsFile& ini);

}  // namespace settings
