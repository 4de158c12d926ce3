#pragma once
#include "forms/control.h"

namespace forms {

// A single-line Unicode edit box with its own colours and font.
class TEdit : public TControl {
 public:
  explicit TEdit(TForm& owner);
  void SetSelStart(int position);
};

}  // namespace forms
