#pragma once
// Text on a sheet's page in one colour. On a printer it goes as the glyphs'
// outlines, filled: Wine's PostScript driver sends the whole font to the
// printer again on every page (about a second a page for a Japanese face),
// outlines cost it nothing, and a printer fills them at its own
// resolution. The screen draws text as text.
#include <windows.h>

#include "forms/handles.h"

namespace sheet {

// While it lives, what is drawn on `dc` with the text functions is in
// `color`; with `outlines`, it is gathered as a path and filled when the
// ink goes.
class TextInk {
 public:
  TextInk(HDC dc, COLORREF color) : TextInk(dc, color, GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER) {}
  TextInk(HDC dc, COLORREF color, bool outlines);
  ~TextInk();
  TextInk(const TextInk&) = delete;
  TextInk& operator=(const TextInk&) = delete;

 private:
  HDC dc_;
  bool outlines_;
  forms::UniqueBrush brush_;
};

}  // namespace sheet
