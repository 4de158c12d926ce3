#pragma once
// The hotkey that shows the clipboard, as set.ini keeps it (readable text).
#include "core/hotkey_text.h"
#include "settings/settings_file.h"

namespace settings {

// The stored hotkey: no key gives the default, an empty value no hotkey,
// an unreadable (or refused) value the default again.
core::Hotkey ReadShowHotkey(const SettingsFile& ini);

// Stores the hotkey's text; false (nothing written) for a hotkey that has
// no text of its own (see core::FormatHotkey).
bool WriteShowHotkey(SettingsFile& ini, const core::Hotkey& hotkey);

}  // namespace settings
