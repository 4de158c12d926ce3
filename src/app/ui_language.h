#pragma once
// The language of the program's texts: Japanese where the user's Windows
// speaks Japanese, English everywhere else.
#include <windows.h>

namespace app {

inline LANGID ProgramLanguage(LANGID userInterfaceLanguage) {
  return PRIMARYLANGID(userInterfaceLanguage) == LANG_JAPANESE ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                                                               : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

inline LANGID ProgramLanguage() { return ProgramLanguage(GetUserDefaultUILanguage()); }

}  // namespace app
