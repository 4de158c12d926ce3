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

Appearance StoredLook::Read() {
  const std::wstring path = SettingsPath();
  const std::optional<FileStamp> now = StampOf(path);
  if (now && stamp_ && *now == *stamp_) return look_;
  // A file there that cannot be opened (another program holds it) reads as
  // the defaults: they are not taken for the user's look, which hiding
  // would then write over the user's size and place. The look read before
  // stays, and the next show reads again; with none read yet, the defaults.
  const bool readable = !now || CanOpenForReading(path);
  Appearance read;
  {
    const SettingsFile ini;
    read = ReadAppearance(ini);
  }
  const bool stillReadable = readable && (!now || CanOpenForReading(path));
  if (stillReadable || !read_) {
    look_ = std::move(read);
    read_ = stillReadable;
  }
  // Kept only when the file was the same before and after the reads and
  // could be read: a change made while they ran has the next show read it
  // again.
  stamp_ = now && stillReadable && StampOf(path) == now ? now : std::nullopt;
  return look_;
}

void StoredLook::WriteGeometry(std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                               const std::function<void(SettingsFile&)>& more) {
  const std::wstring path = SettingsPath();
  const bool current = stamp_ && StampOf(path) == stamp_;
  stamp_.reset();
  {
    SettingsFile ini;
    ini.Write(kSizeX, width);
    ini.Write(kSizeY, height);
    ini.Write(kPosX, left);
    ini.Write(kPosY, top);
    more(ini);
  }
  if (!current) return;
  look_.width = width;
  look_.height = height;
  look_.left = left;
  look_.top = top;
  stamp_ = StampOf(path);
}

}  // namespace settings
