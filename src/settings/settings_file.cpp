/*
 * Ties the typed keys of settings_keys.h to the ini file. The key's type picks the overload, so a
 * key cannot be read or written as another type, and a read always hands on the key's own default.
 */
#include "settings/settings_file.h"

#include "settings/program_dir.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace settings {

std::wstring SettingsPath() { return settings::ProgramDir() + L"set.ini"; }

// The path is fixed here for the accessor's life, and the error text is in place before a Write
// can need it.
SettingsFile::SettingsFile() : ini_(SettingsPath()) { ini_.SetWriteErrorText(forms::LoadText(IDS_INI_WRITE_ERROR)); }

std::int32_t SettingsFile::Read(const IntegerKey& key) const {
  return ini_.ReadInteger(key.section, key.key, key.defaultValue);
}
bool SettingsFile::Read(const BoolKey& key) const { return ini_.ReadBool(key.section, key.key, key.defaultValue); }
std::wstring SettingsFile::Read(const StringKey& key) const {
  return ini_.ReadString(key.section, key.key, key.defaultValue);
}

void SettingsFile::Write(const IntegerKey& key, std::int32_t value) { ini_.WriteInteger(key.section, key.key, value); }
void SettingsFile::Write(const BoolKey& key, bool value) { ini_.WriteBool(key.section, key.key, value); }
void SettingsFile::Write(const StringKey& key, std::wstring_view value) {
  ini_.WriteString(key.section, key.key, value);
}

}  // namespace settings
