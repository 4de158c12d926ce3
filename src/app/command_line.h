#pragma once
// The words given on the command line (`miharuka.exe 薔薇`), as the display
// shows them.
#include <string>

namespace app {

// The display phrase of a command line's arguments after the program's own
// name, split as CommandLineToArgvW splits them (quotes group words) and
// joined with single spaces; empty when there are none.
std::u16string CommandLinePhrase(const wchar_t* commandLine);

}  // namespace app
