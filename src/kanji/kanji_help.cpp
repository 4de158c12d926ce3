#include "kanji/kanji_help.h"

#include <algorithm>

#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace display {

KanjiHelp::KanjiHelp(forms::TForm& form, forms::TEdit& edt, std::wstring designFace, forms::TextMeasure& measure)
    : strip(form, measure), edt_(edt), measure_(measure), chosenFace_(std::move(designFace)) {
  strip.Font().SetName(chosenFace_);
}

void KanjiHelp::Restore(bool strokeOrder, bool info) {
  strokeOrder_ = strokeOrder;
  info_ = info;
}

void KanjiHelp::Start() {
  started_ = true;
  ApplyFace();
  // The strip fills as the text changes: the start-up's own text is not
  // described, and the facts are not read before they are first needed.
  strip.SetVisible(info_);
}

void KanjiHelp::SetStrokeOrder(bool on) {
  strokeOrder_ = on;
  ApplyFace();
}

bool KanjiHelp::StrokeOrderShown() { return strokeOrder_ && font_.Available(); }

void KanjiHelp::SetInfo(bool on) {
  info_ = on;
  strip.SetVisible(on);
  TextChanged();
}

void KanjiHelp::SetChosenLook(const std::wstring& face, forms::TColor back, forms::TColor fore) {
  // An empty face keeps the one before, as the display's box does.
  if (!face.empty()) chosenFace_ = face;
  if (strip.Font().Name() != chosenFace_) {
    strip.Font().SetName(chosenFace_);
    // Another face is wider or narrower: the lines are fitted again.
    if (strip.Visible()) strip.Refit();
  }
  strip.SetColor(back);
  strip.Font().SetColor(fore);
  ApplyFace();
}

void KanjiHelp::ApplyFace() {
  // Before the start the font is not looked for: the tray icon comes first.
  const bool strokes = started_ && StrokeOrderShown();
  edt_.Font().SetName(strokes ? font_.Face() : chosenFace_);
}

int KanjiHelp::CharacterHeight(int textHeight) {
  if (!started_ || !StrokeOrderShown()) return textHeight;
  // The line must fit inside the box's sunken edge; and the size rule
  // rounds to the nearest point, which can add a pixel: one is kept free.
  const int edges = 2 * GetSystemMetricsForDpi(SM_CYEDGE, static_cast<UINT>(edt_.Dpi()));
  return std::max(font_.CharacterHeightForLine(textHeight - edges, measure_) - 1, 0);
}

void KanjiHelp::UpdateStrokeOrderItem(forms::TMenuItem& item) {
  const bool available = font_.Available();
  item.SetEnabled(available);
  item.SetCaption(forms::LoadText(available ? IDS_STROKE_ORDER : IDS_STROKE_ORDER_NO_FONT));
  item.SetChecked(strokeOrder_ && available);
}

void KanjiHelp::TextChanged() {
  // Off, the strip holds nothing, and the facts are not read.
  strip.SetLines(info_ ? KanjiStripLines(edt_.Text(), data_, factsHidden_) : std::vector<std::wstring>{});
}

void KanjiHelp::SetFactsHidden(bool hidden) {
  if (hidden == factsHidden_) return;
  factsHidden_ = hidden;
  TextChanged();
}

}  // namespace display
