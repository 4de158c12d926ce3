/*
 * Looks a face's font up in a vector sorted by name and makes it when absent, inserting at the
 * place the search found.
 */
#include "fontcombo/face_font_cache.h"

#include <algorithm>

namespace fontcombo {

HFONT FaceFontCache::Get(const LOGFONTW& base, std::wstring_view faceName) {
  if (base.lfHeight != height_) {
    // This deletes the fonts, so handles returned earlier must not be used after a change of
    // height.
    fonts_.clear();
    height_ = base.lfHeight;
  }
  const auto place = std::lower_bound(fonts_.begin(), fonts_.end(), faceName,
                                      [](const FaceFont& entry, std::wstring_view name) { return entry.name < name; });
  if (place != fonts_.end() && place->name == faceName) return place->font.Get();

  LOGFONTW face = base;
  face.lfCharSet = DEFAULT_CHARSET;
  // Leaves room for the closing null: 31 of 32 characters at most.
  const std::size_t length = std::min(faceName.size(), std::size(face.lfFaceName) - 1);
  std::fill(std::begin(face.lfFaceName), std::end(face.lfFaceName), L'\0');
  std::copy_n(faceName.begin(), length, face.lfFaceName);
  forms::UniqueFont font(CreateFontIndirectW(&face));
  const HFONT handle = font.Get();
  fonts_.insert(place, FaceFont{std::wstring(faceName), std::move(font)});
  return handle;
}

}  // namespace fontcombo
