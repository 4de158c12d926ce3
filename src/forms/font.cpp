/*
 * Keeps a font's properties and makes the GDI font only when Handle asks for it. A change of face,
 * size or charset moves the current font to retired_ before OnChange runs, so a control can fetch
 * the new font while the old one still exists.
 */
#include "forms/font.h"

#include <algorithm>

#include "core/face_name.h"
#include "core/font_size.h"
#include "forms/code_page.h"

namespace forms {

void TFont::SetName(std::wstring_view name) {
  if (name.empty()) return;
  const std::wstring cut = FromU16(core::TruncateFaceName(ToU16(name)));
  if (cut == name_) return;
  name_ = cut;
  Changed();
}

void TFont::SetHeight(int height) {
  // The same height still counts as a change while a point size is set, because size_ has to be
  // cleared for height_ to apply.
  if (height == height_ && size_ == 0) return;
  height_ = height;
  size_ = 0;
  Changed();
}

void TFont::SetSize(int points) {
  if (points == size_ && size_ != 0) return;
  size_ = points;
  height_ = -core::CharacterHeightForPoints(points, 96);
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  if (OnChange) OnChange();  // the GDI font stays: colour is not part of it
}

void TFont::SetCharset(BYTE charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::Changed() {
  // The control still holds the current font: it is handed the new one
  // (OnChange) before the old one may be deleted.
  retired_ = std::move(handle_);
  if (OnChange) OnChange();
}

LOGFONTW TFont::LogFont(int dpi) const {
  LOGFONTW lf{};
  // Points are converted directly for the target density, not scaled from the rounded 96 dpi
  // height; a height of -12 at 144 dpi gives -18.
  lf.lfHeight = size_ != 0 ? -core::CharacterHeightForPoints(size_, dpi) : MulDiv(height_, dpi, 96);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = charset_;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  name_.copy(lf.lfFaceName, std::size(lf.lfFaceName) - 1);
  return lf;
}

HFONT TFont::Handle(int dpi) const {
  if (!handle_ || handleDpi_ != dpi) {
    const LOGFONTW lf = LogFont(dpi);
    UniqueFont made(CreateFontIndirectW(&lf));
    // After Changed, handle_ is empty and retired_ holds the font a control may still use, so an
    // empty handle must not overwrite it.
    if (handle_) retired_ = std::move(handle_);
    handle_ = std::move(made);
    handleDpi_ = dpi;
  }
  return handle_.Get();
}

UniqueFont CreateJapaneseFont(std::wstring_view face, int height, int weight) {
  LOGFONTW font{};
  // A height of 0 would make GDI choose its default size, hence the minimum of 1.
  font.lfHeight = -std::max(height, 1);
  font.lfWeight = weight;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  face.substr(0, std::size(font.lfFaceName) - 1).copy(font.lfFaceName, std::size(font.lfFaceName) - 1);
  return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace forms
