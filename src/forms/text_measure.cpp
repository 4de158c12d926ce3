#include "forms/text_measure.h"

#include <cstring>

namespace forms {

TextMeasure::TextMeasure() : dc_(CreateCompatibleDC(nullptr)) {}

TextMeasure::~TextMeasure() {
  // The font goes back out of the DC before either is deleted.
  if (original_) SelectObject(dc_.Get(), original_);
}

bool TextMeasure::Select(const LOGFONTW& font) {
  if (!dc_) return false;
  if (font_ && std::memcmp(&font, &made_, sizeof(font)) == 0) return true;
  UniqueFont made(CreateFontIndirectW(&font));
  if (!made) return false;
  const HGDIOBJ previous = SelectObject(dc_.Get(), made.Get());
  if (!previous || previous == HGDI_ERROR) return false;
  if (!original_) original_ = previous;
  // The old font is out of the DC now: it can go.
  font_ = std::move(made);
  made_ = font;
  ++fontsMade_;
  return true;
}

int TextMeasure::Width(const LOGFONTW& font, std::wstring_view text) {
  SIZE extent{};
  if (!Select(font) || !GetTextExtentPoint32W(dc_.Get(), text.data(), static_cast<int>(text.size()), &extent)) {
    return 0;
  }
  return static_cast<int>(extent.cx);
}

int TextMeasure::LineHeight(const LOGFONTW& font) {
  TEXTMETRICW metrics{};
  if (!Select(font) || !GetTextMetricsW(dc_.Get(), &metrics)) return 0;
  return static_cast<int>(metrics.tmHeight);
}

}  // namespace forms
