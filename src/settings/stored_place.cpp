/*
 * Maps a window's place to the four keys of its section and back, without checking the values.
 */
#include "settings/stored_place.h"

namespace settings {

// ReadPlace hands a missing position on unchanged, so the keys' default must equal core's marker.
static_assert(kNoPosition == core::kNoPlace);

core::StoredPlace ReadPlace(const SettingsFile& ini, const PlaceKeys& keys) {
  return {ini.Read(keys.left), ini.Read(keys.top), ini.Read(keys.width), ini.Read(keys.height)};
}

void WritePlace(SettingsFile& ini, const PlaceKeys& keys, const core::WindowBounds& bounds) {
  ini.Write(keys.left, bounds.left);
  ini.Write(keys.top, bounds.top);
  ini.Write(keys.width, bounds.width);
  ini.Write(keys.height, bounds.height);
}

}  // namespace settings
