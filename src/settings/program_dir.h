#pragma once
// Where the program's files are, and their paths in the forms the system's
// functions take at any length.
#include <string>

namespace settings {

// The directory of the running executable, ending with a backslash. Worked
// out anew at every call, for paths of any length.
std::wstring ProgramDir();

// `path` as the file functions (CreateFileW, GetFileAttributesW,
// ReplaceFileW...) take it at any length: the extended-length form of a full
// path past MAX_PATH, anything else as it is. For opening files only: what
// the user reads keeps the path as it was.
std::wstring LongPath(const std::wstring& path);

// A name for `path` within MAX_PATH, for what takes no more - the profile
// functions, and the shell (ShellExecuteW), which does not take the
// extended-length form either: the path itself where it fits, else its short
// (8.3) form, or its directory's short form and its own name where the file
// does not exist yet. Where the volume keeps no short names, or even the short
// form is too long, the path itself: the call may then fail, and its error
// names the path the user knows.
std::wstring PathWithinMaxPath(const std::wstring& path);

}  // namespace settings
