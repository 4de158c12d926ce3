#pragma once
// The display window's texts: the string table's, in the user's language.
#include <string>

#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace display {

// The Show/Hide item's two captions; which one it bears says whether the
// display window is shown.
inline std::wstring ShowCaption() { return forms::LoadText(IDS_SHOW); }
inline std::wstring HideCaption() { return forms::LoadText(IDS_HIDE); }

// The face the display's box is designed with, until the stored face
// replaces it (a face name, not a text to translate).
inline constexpr wchar_t kDesignFontName[] = L"ＭＳ Ｐゴシック";

}  // namespace display
