#pragma once
// Measures text on one memory DC that lives as long as its owner: the
// display's fitting, its facts strip and the stroke-order sizing share one,
// so a resize makes no DC, and no font for a size measured just before.
#include <windows.h>

#include <string_view>

#include "forms/handles.h"

namespace forms {

class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // Width in pixels of `text` on one line in `font`.
  int Width(const LOGFONTW& font, std::wstring_view text);
  // Height in pixels of a line of `font` (its character cell: ascent and descent).
  int LineHeight(const LOGFONTW& font);
  // Fonts made so far: a measurement in the font of the one before makes none.
  int FontsMade() const { return fontsMade_; }

 private:
  // Selects a font made from `font` into the DC, the one selected already
  // when it was made from the same description.
  bool Select(const LOGFONTW& font);

  UniqueDc dc_;
  UniqueFont font_;
  HGDIOBJ original_ = nullptr;
  LOGFONTW made_{};
  int fontsMade_ = 0;
};

}  // namespace forms
