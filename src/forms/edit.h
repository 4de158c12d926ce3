#pragma once
#include <functional>

#include "forms/control.h"

namespace forms {

// A single-line Unicode edit box with its own colours and font.
class TEdit : public TControl {
 public:
  explicit TEdit(TForm& owner);
  void SetSelStart(int position);

  // The text changed, by the user or by the program (EN_CHANGE).
  std::function<void()> OnChange;
  void HandleCommand(WORD notifyCode) override;
};

}  // namespace forms
