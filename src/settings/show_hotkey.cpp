/*
 * Converts the hotkey between set.ini's text and core::Hotkey. Formatting comes before writing, so
 * a hotkey without a text leaves the stored value untouched.
 */
#include "settings/show_hotkey.h"

#include "forms/code_page.h"

namespace settings {

core::Hotkey ReadShowHotkey(const SettingsFile& ini) {
  return core::ParseHotkey(forms::ToU16(ini.Read(kShowHotkey))).value_or(core::kDefaultHotkey);
}

bool WriteShowHotkey(SettingsFile& ini, const core::Hotkey& hotkey) {
  const auto text = core::FormatHotkey(hotkey);
  if (!text) return false;
  ini.Write(kShowHotkey, forms::FromU16(*text));
  return true;
}

}  // namespace settings
