#pragma once
// One page of a practice sheet drawn on any device context: the printer's,
// or a bitmap for the preview. Everything is drawn in the device's own
// pixels from the page's millimetres, black on white.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/sheet_layout.h"
#include "core/sheet_text.h"
#include "core/stroke_data.h"
#include "forms/handles.h"

namespace sheet {

struct SheetCharacter {
  char32_t codePoint = 0;
  std::vector<core::StrokePath> strokes;  // empty: drawn whole in the face
  core::SheetFactsLines facts;
};

// What a sheet prints, looked up once when it is made.
struct SheetContent {
  std::vector<SheetCharacter> characters;
  std::wstring title;
  bool info = false;
  // A character without strokes is drawn in this face; the numbers and the
  // words in `textFace`.
  std::wstring face;
  std::wstring textFace;
};

// The page's own words, from the string table.
struct SheetWords {
  std::wstring name;
  std::wstring date;
  std::wstring credit;
};

// A bitmap beside a page drawn on a bitmap: each row's character is drawn
// there once and put into its model and trace copies in their inks, the
// same pixels as drawing it in each box in a fraction of the time. Kept by
// its owner from page to page: a DC costs more to make than a page's rows.
struct SheetStrokeImage {
  forms::UniqueBitmap bitmap;
  forms::UniqueDc dc;  // holds the bitmap, and goes first
  int side = 0;
};

// Draws page `page` (from 0) of `content` laid out as `layout` on `dc`,
// whose pixels `scale` maps the paper to. The paper is not filled: a
// printer's is white, the preview fills its own. Without `image` every
// box's strokes are drawn in it (a printer draws them at its resolution).
void DrawSheetPage(HDC dc, const core::SheetDeviceScale& scale, const core::SheetLayout& layout,
                   const SheetContent& content, const SheetWords& words, std::size_t page,
                   SheetStrokeImage* image = nullptr);

}  // namespace sheet
