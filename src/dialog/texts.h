#pragma once
// The settings dialog's own texts, as the user reads them.

namespace dialog {

inline constexpr wchar_t kSettingsCaption[] = L"設定";
inline constexpr wchar_t kBackColorText[] = L"背景色";
inline constexpr wchar_t kFontColorText[] = L"文字色";
inline constexpr wchar_t kOkText[] = L"OK";
inline constexpr wchar_t kCancelText[] = L"ｷｬﾝｾﾙ";
inline constexpr wchar_t kJotyuText[] = L"常駐する(次回起動時から有効)";
// The face the font list selects while the dialog is being built, before
// the stored face replaces it.
inline constexpr wchar_t kLayoutFontValue[] = L"@Arial Unicode MS";

}  // namespace dialog
