#pragma once
// A window's place kept in set.ini under its four keys.
#include "core/window_place.h"
#include "settings/settings_file.h"

namespace settings {

core::StoredPlace ReadPlace(const SettingsFile& ini, const PlaceKeys& keys);
void WritePlace(SettingsFile& ini, const PlaceKeys& keys, const core::WindowBounds& bounds);

}  // namespace settings
