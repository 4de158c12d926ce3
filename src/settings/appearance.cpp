#include "settings/appearance.h"

#include "settings/settings_keys.h"

namespace settings {

Appearance ReadAppearance(const SettingsFile& ini) {
  Appearance appearance;
  appearance.width = ini.Read(kSizeX);
  appearance.height = ini.Read(kSizeY);
  appearance.left = ini.Read(kPosX);
  appearance.top = ini.Read(kPosY);
  appearance.backColor = ini.Read(kColorBack);
  appearance.foreColor = ini.Read(kColorFore);
  appearance.fontName = ini.Read(kFontName);
  return appearance;
}

}  // namespace settings
