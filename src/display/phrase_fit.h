#pragma once
// "Fit the whole phrase": the display box's font size at which the whole
// phrase fits the box's width, never above the height rule's size
// (core::FitTextPoints), measured in the box's own face and character set
// at the window's density.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/font.h"
#include "forms/text_measure.h"

namespace display {

class PhraseFit {
 public:
  explicit PhraseFit(forms::TextMeasure& measure) : measure_(measure) {}

  // The size in points for `text` in `font`'s face, in a box whose text
  // area is `textWidth` pixels wide, in a client area `clientHeight` pixels
  // high, at `dpi`.
  int Points(std::u16string_view text, const forms::TFont& font, int textWidth, int clientHeight, int dpi);

  // Width in pixels of `text` on one line in `font`'s face at `points`.
  int Width(std::u16string_view text, const forms::TFont& font, int points, int dpi);

  // Measurements made so far (each a new font); the cache's hits are not
  // counted.
  int Measurements() const { return measurements_; }

 private:
  void Remember(std::u16string_view text, const forms::TFont& font, int dpi);

  forms::TextMeasure& measure_;
  // Widths by size, for one text in one face at one density: a window
  // resized back and forth, or a height dragged with the width kept,
  // measures no size twice. Let go when any of the four changes.
  // A few sizes per text, looked up by a linear search: no tree (and none
  // of the tree code of the runtime) in the program for them.
  struct MeasuredWidth {
    int points;
    int width;
  };
  std::u16string text_;
  std::wstring face_;
  BYTE charset_ = 0;
  int dpi_ = 0;
  std::vector<MeasuredWidth> widths_;
  int measurements_ = 0;
};

}  // namespace display
