#pragma once
#include <string_view>

#include "forms/control.h"

namespace forms {

// One line of static text on the form's background, vertically centred in
// its bounds; no tab stop, no focus.
class TLabel : public TControl {
 public:
  enum class Prefix {
    kShown,      // the caption is shown as written, "&" and all
    kAccessKey,  // "&" underlines the next letter, the access key of the control after the label
  };
  TLabel(TForm& owner, std::wstring_view caption, Prefix prefix = Prefix::kShown);
};

}  // namespace forms
