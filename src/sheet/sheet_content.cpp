/*
 * Gathers all that a sheet needs from the stroke and facts tables into one SheetContent. Each
 * requested character gets one entry in the order given, repeats included. An error on the way
 * discards the whole content.
 */
#include "sheet/sheet_content.h"

#include "core/stroke_geometry.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace sheet {

SheetContent MakeSheetContent(const SheetRequest& request, display::StrokeData& strokes, display::KanjiData& kanji) {
  SheetContent content;
  content.title = request.title;
  content.info = request.info;
  content.face = request.face;
  content.textFace = request.textFace;
  const core::StrokeTable& strokeTable = strokes.Table();
  // The facts table is asked for only when info is on; the null pointer then switches off the
  // lookup in the loop.
  const core::KanjiTable* facts = request.info ? &kanji.Table() : nullptr;
  const std::u16string onLabel = forms::ToU16(forms::LoadText(IDS_SHEET_ON));
  const std::u16string kunLabel = forms::ToU16(forms::LoadText(IDS_SHEET_KUN));
  content.characters.reserve(request.characters.size());
  for (char32_t c : request.characters) {
    // The entry is added before the lookup, so a character without strokes keeps its place with an
    // empty list.
    SheetCharacter& character = content.characters.emplace_back();
    character.codePoint = c;
    if (std::optional<std::vector<core::StrokePath>> found = strokeTable.Find(c)) character.strokes = std::move(*found);
    // As the play does: strokes beyond the bound are a damaged file.
    if (!core::FlattensWithinBound(character.strokes)) {
      // Marked before the throw, since the mark must outlast the content being discarded.
      strokes.MarkDamaged();
      throw forms::Error(forms::LoadText(IDS_STROKE_DATA_DAMAGED));
    }
    if (facts) {
      if (std::optional<core::KanjiFacts> known = facts->Find(c)) {
        character.facts = core::SheetFacts(*known, onLabel, kunLabel);
      }
    }
  }
  return content;
}

}  // namespace sheet
