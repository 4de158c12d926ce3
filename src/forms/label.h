#pragma once
#include <string_view>

#include "forms/control.h"

namespace forms {

// One line of static text on the form's background, vertically centred in
// its bounds; no tab stop, no focus.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, std::wstring_view caption);
};

}  // namespace forms
