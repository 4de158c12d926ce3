#pragma once
// The pad's candidates: a list box whose items' texts are the characters,
// best first (so LB_GETTEXT and screen readers read them), drawn large in
// the display's face, in cells side by side: a row under a tall pad,
// columns beside a wide one. The first nine carry their number, the key
// that chooses them.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/handles.h"

namespace draw {

class TCandidateList : public forms::TControl {
 public:
  explicit TCandidateList(forms::TForm& owner);

  // The characters to offer, best first; the first is selected, so that
  // Enter takes it.
  void SetCandidates(const std::vector<char32_t>& candidates);
  std::size_t Count() const;
  std::optional<std::size_t> Selected() const;
  // The text of item `index` (a character, two UTF-16 units beyond the BMP).
  std::wstring Item(std::size_t index) const;

  // The display's face and colours.
  void SetLook(const std::wstring& face, COLORREF back, COLORREF fore);
  // The side of a cell (pixels): set by the layout, with the control's bounds.
  void SetCell(int side);

  // An item clicked: pressed and released on, as a push button is (a press
  // that slides away and is released elsewhere chooses nothing).
  std::function<void(std::size_t index)> OnPick;
  // A key typed in the list, and Alt with a character; true when the pad
  // used it.
  std::function<bool(WPARAM key)> OnKey;
  std::function<bool(WPARAM character)> OnAccessKey;

  void DrawItem(const DRAWITEMSTRUCT& item) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void HandleCreated() override;

 private:
  void ApplyCell();
  // The item under `point` (client pixels, as a mouse message's lParam).
  std::optional<std::size_t> ItemAt(LPARAM point) const;
  HFONT CharacterFont();
  HFONT NumberFont();

  int cell_ = 48;
  std::wstring face_;
  COLORREF back_ = RGB(0, 0, 0);
  COLORREF fore_ = RGB(255, 255, 255);
  // Made once for the cell's size and the face, not at each item's paint.
  forms::UniqueFont characterFont_;
  forms::UniqueFont numberFont_;
  // The item the left button went down on, until it comes up.
  std::optional<std::size_t> pressed_;
};

}  // namespace draw
