#include "fontcombo/face_font_cache.h"

#include <algorithm>

namespace fontcombo {

HFONT FaceFontCache::Get(const LOGFONTW& base, std::wstring_view faceName) {
  if (base.lfHeight != height_) {
    fonts_.clear();
    height_ = base.lfHeight;
  }
  if (auto found = fonts_.find(faceName); found != fonts_.end()) return found->second.Get();

  LOGFONTW face = base;
  face.lfCharSet = DEFAULT_CHARSET;
  const std::size_t length = std::min(faceName.size(), std::size(face.lfFaceName) - 1);
  std::fill(std::begin(face.lfFaceName), std::end(face.lfFaceName), L'\0');
  std::copy_n(faceName.begin(), length, face.lfFaceName);
  forms::UniqueFont font(CreateFontIndirectW(&face));
  const HFONT handle = font.Get();
  fonts_.emplace(std::wstring(faceName), std::move(font));
  return handle;
}

}  // namespace fontcombo
