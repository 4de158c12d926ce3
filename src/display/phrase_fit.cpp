/*
 * Finds a phrase's point size by handing core::FitTextPoints a callback that measures the text at
 * each size it asks for, with the widths kept between calls.
 */
#include "display/phrase_fit.h"

#include "core/fit_text.h"
#include "core/font_size.h"
#include "forms/code_page.h"

namespace display {

void PhraseFit::Remember(std::u16string_view text, const forms::TFont& font, int dpi) {
  // The font's own size is not compared, since Width puts its own height in place of it.
  if (text == text_ && font.Name() == face_ && font.Charset() == charset_ && dpi == dpi_) return;
  text_.assign(text);
  face_ = font.Name();
  charset_ = font.Charset();
  dpi_ = dpi;
  widths_.clear();
}

int PhraseFit::Width(std::u16string_view text, const forms::TFont& font, int points, int dpi) {
  // Before the lookup: entries carry only their size, so another text's width would match.
  Remember(text, font, dpi);
  for (const MeasuredWidth& known : widths_) {
    if (known.points == points) return known.width;
  }
  LOGFONTW logFont = font.LogFont(dpi);
  // Negative, so GDI matches the character height, not the cell height with its internal leading.
  logFont.lfHeight = -core::CharacterHeightForPoints(points, dpi);
  const int width = measure_.Width(logFont, forms::FromU16(text));
  ++measurements_;
  widths_.push_back({points, width});
  return width;
}

int PhraseFit::Points(std::u16string_view text, const forms::TFont& font, int textWidth, int clientHeight,
                      int dpi) {
  return core::FitTextPoints(text, textWidth, clientHeight, dpi, [&](std::u16string_view measured, int points) {
    return Width(measured, font, points, dpi);
  });
}

}  // namespace display
