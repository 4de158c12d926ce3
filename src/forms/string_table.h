#pragma once
// The program's texts come from the string table of its resources, in the
// language chosen once at start-up.
#include <windows.h>

#include <string>

namespace forms {

// The language whose table LoadText reads first; a text missing there is
// taken from the language-neutral table, then from any table.
void SetTextLanguage(LANGID language);
LANGID TextLanguage();

// The text of string `id`; empty when no table has it.
std::wstring LoadText(UINT id);

}  // namespace forms
