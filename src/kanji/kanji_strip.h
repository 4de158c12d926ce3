#pragma once
// The strip along the bottom of the display window: the words of the text
// shown, then the facts of its characters, one line each, or side by side
// when the strip is too low for them one under another. A word line takes
// as many of its glosses as its cell's width holds at the readable minimum
// size, fitted anew whenever the strip's size changes. Its window text is
// exactly the lines it shows, one per text line, so that a screen reader
// reads what is seen. New lines in the same cells repaint those cells alone.
#include <optional>
#include <string>
#include <vector>

#include "core/kanji_strip_layout.h"
#include "core/word_line.h"
#include "forms/painted_control.h"
#include "forms/text_measure.h"

namespace display {

// Its text is never smaller than this, whatever the window's size; the
// size follows the window's density.
inline constexpr int kStripMinimumPoints = 12;

class TKanjiStrip : public forms::TPaintedControl {
 public:
  TKanjiStrip(forms::TForm& owner, forms::TextMeasure& measure);

  // The characters' lines, and the words' lines that go before them.
  void SetLines(std::vector<std::wstring> lines, std::vector<core::WordLine> words = {});
  // A line before all the others (a review's choices); empty: none.
  void SetHead(std::wstring head);
  // What the strip shows: the head, the words fitted to their cells, then
  // the facts.
  const std::vector<std::wstring>& Lines() const { return lines_; }
  core::KanjiStripGrid Grid() const { return grid_; }

  // Puts the strip along the bottom of a client area and fits its text to
  // it; gives the height left above it. A hidden strip takes no space.
  int Place(int clientWidth, int clientHeight);
  // Fits the text anew where the strip stands (its face changed).
  void Refit();

 protected:
  // The window's text: the lines shown, one per text line.
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc) override;

 private:
  void Layout();
  // `minimumLine`: the height of a line at the readable minimum size.
  void Layout(int minimumLine);
  // The words fitted to a cell `cellWidth` wide, then the facts; whether a
  // word line left glosses out.
  bool ComposeLines(int cellWidth);
  int LineHeightAt(int points) const;
  int TextWidthAt(std::wstring_view text, int points) const;
  RECT CellRect(std::size_t index) const;

  forms::TextMeasure& measure_;
  std::wstring head_;
  std::vector<std::wstring> facts_;
  std::vector<core::WordLine> words_;
  std::vector<std::wstring> lines_;
  core::KanjiStripGrid grid_;
};

}  // namespace display
