#include "kanji/kanji_help.h"

#include <algorithm>

#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace display {

KanjiHelp::KanjiHelp(forms::TForm& form, forms::TEdit& edt, std::wstring designFace, forms::TextMeasure& measure)
    : strip(form, measure), canvas(form, strokes_, designFace), edt_(edt), measure_(measure), chosenFace_(std::move(designFace)) {
  strip.Font().SetName(chosenFace_);
  canvas.OnLeave = [this] { LeaveCanvas(); };
  canvas.OnTyped = [this](WPARAM character, LPARAM keyData) {
    LeaveCanvas();
    SendMessageW(edt_.Handle(), WM_CHAR, character, keyData);
  };
}

int KanjiHelp::PlaceStrip(int clientWidth, int clientHeight) {
  const int textHeight = strip.Place(clientWidth, clientHeight);
  canvas.SetBounds(0, 0, clientWidth, textHeight);
  return textHeight;
}

void KanjiHelp::UpdatePlayItem(forms::TMenuItem& item) {
  const bool usable = strokes_.Usable();
  item.SetEnabled(usable);
  item.SetCaption(forms::LoadText(usable ? IDS_PLAY_STROKES : IDS_PLAY_STROKES_NO_DATA));
}

bool KanjiHelp::PlayStrokes() {
  const std::vector<char32_t> picked = core::PickCharacters(forms::ToU16(edt_.Text()), kStripCharacters);
  if (picked.empty() || !strokes_.Usable()) return false;
  if (!canvas.Play(picked)) {
    strokes_.MarkDamaged();
    throw forms::Error(forms::LoadText(IDS_STROKE_DATA_DAMAGED));
  }
  canvas.SetBounds(edt_.Left(), edt_.Top(), edt_.Width(), edt_.Height());
  canvas.SetVisible(true);
  edt_.SetVisible(false);
  canvas.SetFocus();
  return true;
}

void KanjiHelp::LeaveCanvas() {
  if (!canvas.Visible()) return;
  canvas.Stop();
  canvas.SetVisible(false);
  edt_.SetVisible(true);
  edt_.SetFocus();
  // What is typed next goes after the text, which stays as it was.
  const int end = GetWindowTextLengthW(edt_.Handle());
  SendMessageW(edt_.Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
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
  canvas.SetLook(chosenFace_, back, fore);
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
  // New words, or none as the window hides: the box shows them.
  LeaveCanvas();
  // Off, the strip holds nothing, and neither the facts nor the words are
  // read; a hidden answer hides the words with the facts.
  if (reviewing_ ? !strip.Visible() : !info_) {
    strip.SetLines({});
    return;
  }
  const std::wstring text = edt_.Text();
  strip.SetLines(KanjiStripLines(text, data_, factsHidden_),
                 factsHidden_ ? std::vector<core::WordLine>{} : StripWordLines(text, words_));
}

void KanjiHelp::SetReview(bool reviewing, std::wstring head) {
  reviewing_ = reviewing;
  strip.SetVisible(reviewing ? !head.empty() : info_);
  strip.SetHead(std::move(head));
  TextChanged();
}

void KanjiHelp::SetFactsHidden(bool hidden) {
  if (hidden == factsHidden_) return;
  factsHidden_ = hidden;
  TextChanged();
}

}  // namespace display
