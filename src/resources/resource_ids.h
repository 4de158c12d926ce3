// Names and numbers of the program's resources, shared by miharuka.rc and
// the C++ code. The part under RC_INVOKED is all that the resource compiler
// sees; the rest is for C++ only.
//
// The application icon, the two bitmaps TrueTypeIcon and DeviceTypeIcon are
// named resources (MAINICON, TRUETYPEICON, DEVICETYPEICON in the .rc);
// resource names are looked up case-insensitively, so
// LoadBitmapW(instance, L"TrueTypeIcon") finds TRUETYPEICON. Named resources
// come before numbered ones in a module's resource directory, so MAINICON is
// also the icon that Explorer shows for the executable.
#ifndef MIHARUKA_RESOURCES_RESOURCE_IDS_H
#define MIHARUKA_RESOURCES_RESOURCE_IDS_H

// The settings dialog's window icon (the grey spanner).
#define IDI_SETTINGS 101

#ifndef RC_INVOKED

namespace resources {

// Icon group: 字 in yellow with a grey shadow; also the tray icon.
inline constexpr wchar_t kMainIconName[] = L"MAINICON";
// Icon group: the settings dialog's spanner.
inline constexpr int kSettingsIconId = IDI_SETTINGS;
// 16 x 16, 4-bit bitmaps drawn by XOR in front of TrueType and printer fonts.
inline constexpr wchar_t kTrueTypeIconName[] = L"TRUETYPEICON";
inline constexpr wchar_t kDeviceTypeIconName[] = L"DEVICETYPEICON";

}  // namespace resources

#endif  // RC_INVOKED

#endif  // MIHARUKA_RESOURCES_RESOURCE_IDS_H
