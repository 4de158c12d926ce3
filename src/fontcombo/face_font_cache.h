#pragma once
// The fonts that draw face names each in its own face. A long list paints
// dozens of items at a time, and again for every scroll and hover, so each
// font is made once and kept rather than made and deleted per paint.
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "forms/handles.h"

namespace fontcombo {

class FaceFontCache {
 public:
  // The font of `faceName` at the height of `base` (its other fields give
  // the style); the charset is DEFAULT_CHARSET so that the face is found
  // whatever its scripts. Made on the first request and kept.
  HFONT Get(const LOGFONTW& base, std::wstring_view faceName);
  std::size_t Size() const { return fonts_.size(); }

 private:
  // Fonts of the latest height only: the height changes only with the
  // control's font or density, and then the old ones would never be used.
  LONG height_ = 0;
  // Sorted by name, found by bisection: a sorted vector rather than a
  // std::map, so that the program carries no tree code.
  struct FaceFont {
    std::wstring name;
    forms::UniqueFont font;
  };
  std::vector<FaceFont> fonts_;
};

}  // namespace fontcombo
