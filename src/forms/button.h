#pragma once
#include <functional>

#include "forms/control.h"

namespace forms {

// A push button; the form clicks its default button on Enter and its
// cancel button on Esc.
class TButton : public TControl {
 public:
  TButton(TForm& owner, std::wstring_view caption, bool isDefault);
  void Click();
  void HandleCommand(WORD notifyCode) override;
  TButton* AsButton() override { return this; }

  std::function<void()> OnClick;
};

}  // namespace forms
