#pragma once
#include <string_view>

#include "forms/control.h"

namespace forms {

// A check box with its caption on the right; a tab stop, toggled by a click
// or the space bar.
class TCheckBox : public TControl {
 public:
  TCheckBox(TForm& owner, std::wstring_view caption);

  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  void HandleCreated() override;

 private:
  bool checked_ = false;  // until the window exists
};

}  // namespace forms
