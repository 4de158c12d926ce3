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

std::optional<FileStamp> SettingsStamp() { return StampOf(SettingsPath()); }

Appearance StoredLook::Read() {
  const std::optional<FileStamp> now = SettingsStamp();
  if (now && stamp_ && *now == *stamp_) return look_;
  {
    const SettingsFile ini;
    look_ = ReadAppearance(ini);
  }
  // Kept only when the file was the same before and after the reads and
  // could be read: a change made while they ran, or another program holding
  // the file (the reads then gave the defaults), has the next show read it
  // again.
  stamp_ = now && CanOpenForReading(SettingsPath()) && SettingsStamp() == now ? now : std::nullopt;
  return look_;
}

void StoredLook::WriteGeometry(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                               const std::function<void()>& write) {
  const bool current = stamp_ && SettingsStamp() == stamp_;
  stamp_.reset();
  write();
  if (!current) return;
  look_.width = width;
  look_.height = height;
  look_.left = left;
  look_.top = top;
  stamp_ = SettingsStamp();
}

}  // namespace settings
