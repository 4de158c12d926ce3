#include "kanji/kanji_strip.h"

#include <algorithm>

#include "core/fit_text.h"
#include "core/font_size.h"
#include "forms/code_page.h"
#include "forms/form.h"
#include "forms/handles.h"

namespace display {
namespace {

constexpr wchar_t kStripClassName[] = L"MiharukaKanjiStrip";
// Space kept free around the text, at 96 dpi: above and below the strip's
// lines, and on each side of a line.
constexpr int kPaddingY = 2;
constexpr int kPaddingX = 6;

// `font`'s face at `points`.
LOGFONTW FaceAt(const forms::TFont& font, int points, int dpi) {
  LOGFONTW face = font.LogFont(dpi);
  face.lfHeight = -core::CharacterHeightForPoints(points, dpi);
  return face;
}

std::wstring JoinLines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const auto& line : lines) {
    if (!text.empty()) text += L"\r\n";
    text += line;
  }
  return text;
}

}  // namespace

TKanjiStrip::TKanjiStrip(forms::TForm& owner, forms::TextMeasure& measure) : TPaintedControl(owner), measure_(measure) {
  RegisterPaintedClass(kStripClassName);
  // Hidden until the facts are asked for: until then the display window is
  // what it always was.
  SetNativeClass(kStripClassName, WS_CLIPSIBLINGS, 0);
  Font().SetSize(kStripMinimumPoints);
}

void TKanjiStrip::SetHead(std::wstring head) {
  if (head == head_) return;
  head_ = std::move(head);
  Layout();
  Invalidate();
}

void TKanjiStrip::SetLines(std::vector<std::wstring> lines, std::vector<core::WordLine> words) {
  if (lines == facts_ && words == words_) return;
  facts_ = std::move(lines);
  words_ = std::move(words);
  const std::vector<std::wstring> shown = lines_;
  const core::KanjiStripGrid grid = grid_;
  const int points = Font().Size();
  Layout();
  if (grid_ != grid || Font().Size() != points || lines_.size() != shown.size() || !Handle()) {
    Invalidate();
    return;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i] == shown[i] || grid_.columns == 0) continue;
    const RECT cell = CellRect(i);
    InvalidateRect(Handle(), &cell, FALSE);
  }
}

bool TKanjiStrip::ComposeLines(int cellWidth) {
  bool cut = false;
  std::vector<std::wstring> lines;
  lines.reserve(1 + words_.size() + facts_.size());
  if (!head_.empty()) lines.push_back(head_);
  if (!words_.empty()) {
    const core::LineWidth width = [this](std::u16string_view text) {
      return TextWidthAt(forms::FromU16(text), kStripMinimumPoints);
    };
    for (const core::WordLine& word : words_) {
      std::size_t shown = 0;
      const std::u16string line = core::FitWordLine(word, cellWidth, width, &shown);
      cut = cut || shown < word.glosses.size();
      lines.push_back(forms::FromU16(line));
    }
  }
  lines.insert(lines.end(), facts_.begin(), facts_.end());
  if (lines != lines_) {
    lines_ = std::move(lines);
    // The window's text is read from the lines (WM_GETTEXT), never stored:
    // storing it costs more than the rest of a keystroke's strip.
    if (Handle()) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_WINDOW, CHILDID_SELF);
  }
  return cut;
}

int TKanjiStrip::Place(int clientWidth, int clientHeight) {
  if (!Visible()) {
    SetBounds(0, clientHeight, clientWidth, 0);
    return clientHeight;
  }
  const int padding = 2 * MulDiv(kPaddingY, Dpi(), 96);
  const int minimumLine = LineHeightAt(kStripMinimumPoints);
  const int height = core::KanjiStripHeight(clientHeight, minimumLine + padding);
  SetBounds(0, clientHeight - height, clientWidth, height);
  Layout(minimumLine);
  Invalidate();
  return clientHeight - height;
}

void TKanjiStrip::Refit() {
  Layout();
  Invalidate();
}

void TKanjiStrip::Layout() { Layout(LineHeightAt(kStripMinimumPoints)); }

void TKanjiStrip::Layout(int minimumLine) {
  const int dpi = Dpi();
  const int innerHeight = std::max(Height() - 2 * MulDiv(kPaddingY, dpi, 96), 0);
  grid_ = core::KanjiStripLayout((head_.empty() ? 0 : 1) + words_.size() + facts_.size(), innerHeight, minimumLine);
  if (grid_.columns == 0) {
    ComposeLines(0);
    Font().SetSize(kStripMinimumPoints);
    return;
  }
  // The text grows with the strip while every line still fits its cell,
  // and never goes below the readable minimum (a line too long even then
  // ends in an ellipsis). Characters take about four fifths of a line.
  const int rowHeight = innerHeight / grid_.rows;
  const int cellWidth = std::max(Width() / grid_.columns - 2 * MulDiv(kPaddingX, dpi, 96), 1);
  // A word line that left glosses out fills its cell at the minimum: the
  // strip stays at it, and no line need be measured again.
  if (ComposeLines(cellWidth)) {
    Font().SetSize(kStripMinimumPoints);
    return;
  }
  const core::TextWidthAtPoints measure = [this](std::u16string_view text, int points) {
    return TextWidthAt(forms::FromU16(text), points);
  };
  int points = 0;
  int height = rowHeight * 4 / 5;
  for (const auto& line : lines_) {
    const int fitting = core::FitTextPoints(forms::ToU16(line), cellWidth, height, dpi, measure);
    points = points == 0 ? fitting : std::min(points, fitting);
    if (points <= kStripMinimumPoints) break;
    // The next line starts at the size found so far, which it usually fits
    // at once: one measurement, in the font measured last, not a search
    // from the row's height down.
    height = std::min(height, core::CharacterHeightForPoints(points, dpi));
    while (height > 0 && core::FontPointsForClientHeight(height, dpi) > points) --height;
  }
  Font().SetSize(std::max(points, kStripMinimumPoints));
}

int TKanjiStrip::LineHeightAt(int points) const {
  return measure_.LineHeight(FaceAt(Font(), points, Dpi()));
}

int TKanjiStrip::TextWidthAt(std::wstring_view text, int points) const {
  return measure_.Width(FaceAt(Font(), points, Dpi()), text);
}

RECT TKanjiStrip::CellRect(std::size_t index) const {
  const int dpi = Dpi();
  const int paddingX = MulDiv(kPaddingX, dpi, 96);
  const int paddingY = MulDiv(kPaddingY, dpi, 96);
  const int row = static_cast<int>(index) / grid_.columns;
  const int column = static_cast<int>(index) % grid_.columns;
  const int innerHeight = std::max(Height() - 2 * paddingY, 0);
  return RECT{MulDiv(Width(), column, grid_.columns) + paddingX, paddingY + MulDiv(innerHeight, row, grid_.rows),
              MulDiv(Width(), column + 1, grid_.columns) - paddingX,
              paddingY + MulDiv(innerHeight, row + 1, grid_.rows)};
}

std::optional<LRESULT> TKanjiStrip::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_GETTEXT && message != WM_GETTEXTLENGTH) return TPaintedControl::HandleOwnMessage(message, wParam, lParam);
  const std::wstring text = JoinLines(lines_);
  if (message == WM_GETTEXTLENGTH) return text.size();
  if (wParam == 0) return 0;
  const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
  auto* buffer = reinterpret_cast<wchar_t*>(lParam);
  text.copy(buffer, copied);
  buffer[copied] = L'\0';
  return copied;
}

void TKanjiStrip::Paint(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  // CtlColor gives the strip's brush and sets the text colour to the font's.
  FillRect(dc, &client, CtlColor(dc));
  if (grid_.columns == 0) return;
  forms::ScopedSelect font(dc, Font().Handle(Dpi()));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    RECT cell = CellRect(i);
    if (!RectVisible(dc, &cell)) continue;
    DrawTextW(dc, lines_[i].c_str(), static_cast<int>(lines_[i].size()), &cell,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

}  // namespace display
