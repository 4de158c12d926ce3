#pragma once
#include <functional>
#include <optional>

#include "forms/control.h"

namespace forms {

// A single-line Unicode edit box with its own colours and font.
class TEdit : public TControl {
 public:
  explicit TEdit(TForm& owner);
  void SetSelStart(int position);
  void HandleCommand(WORD notifyCode) override;

  // Left and right margins in pixels at 96 dpi, kept through changes of
  // font and density (a new font would otherwise bring margins of its own,
  // which grow with its size); nothing: the font's own, as the box starts.
  void SetMargins(std::optional<int> designPixels);
  // The width the box gives its text (its client width less its margins
  // and insets) when its window is `boxWidth` pixels wide.
  int TextAreaWidth(int boxWidth) const;

  // The text changed, by the user or by the program.
  std::function<void()> OnChange;
  // A key (WM_KEYDOWN, WM_CHAR) or the wheel (WM_MOUSEWHEEL) before the box
  // takes it, with the message's wParam; true: used, the box never sees it.
  std::function<bool(UINT message, WPARAM wParam)> OnInput;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void HandleCreated() override;
  void FontChanged() override;

 private:
  void ApplyMargins();

  std::optional<int> margins_;
};

}  // namespace forms
