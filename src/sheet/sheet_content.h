#pragma once
// A practice sheet's content made from what the display shows: each
// character's strokes and, with the facts on, its readings and first
// meaning, looked up once.
#include <string>
#include <vector>

#include "kanji/kanji_facts.h"
#include "kanji/stroke_data_file.h"
#include "sheet/sheet_page.h"

namespace sheet {

// What the display asks to print.
struct SheetRequest {
  std::vector<char32_t> characters;
  std::wstring title;
  bool info = false;
  std::wstring face;      // the display's face, for characters without strokes
  std::wstring textFace;  // the numbers' and the words' face
};

// A character whose strokes could flatten into more points than the bound
// (core::kMostCharacterPoints) marks strokes.dat damaged and raises the
// error that says so: nothing is made.
SheetContent MakeSheetContent(const SheetRequest& request, display::StrokeData& strokes, display::KanjiData& kanji);

}  // namespace sheet
