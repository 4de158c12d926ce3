#include "sheet/text_ink.h"

namespace sheet {

TextInk::TextInk(HDC dc, COLORREF color, bool outlines)
    : dc_(dc), outlines_(outlines), brush_(outlines ? CreateSolidBrush(color) : nullptr) {
  SetTextColor(dc, color);
  if (outlines_) BeginPath(dc);
}

TextInk::~TextInk() {
  if (!outlines_) return;
  EndPath(dc_);
  forms::ScopedSelect brush(dc_, brush_.Get());
  // The winding rule: where a face's contours overlap (a stroke drawn over
  // another, as many Japanese faces build their glyphs), the overlap is ink,
  // not the hole the alternate rule leaves.
  const int mode = SetPolyFillMode(dc_, WINDING);
  FillPath(dc_);
  SetPolyFillMode(dc_, mode);
}

}  // namespace sheet
