#pragma once
// The names by which copies of the program started from one folder find
// each other: the display window's class and the folder's mutex.
#include <string>

namespace app {

// core::InstanceKey of the program's folder (its final path where the
// system can tell it, so that a short name or a link to the folder is the
// same folder), folded to one case as the system's file names are.
std::wstring ProgramInstanceKey();
// core::InstanceMutexName of the same folder.
std::wstring ProgramInstanceMutexName();

}  // namespace app
