#pragma once
#include <string>

namespace forms {

// The directory of the running executable, ending with a backslash. Worked
// out anew at every call, for paths of any length.
std::wstring ProgramDir();

}  // namespace forms
