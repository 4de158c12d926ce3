// The name that lets one copy of the program run per program folder: every
// copy started from the same folder finds the same name, copies in other
// folders (another user's settings, another word list) other names.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

// Maps a path to one case, the way the file system compares names (the
// program passes LCMapStringEx(LOCALE_NAME_SYSTEM_DEFAULT, LCMAP_UPPERCASE),
// which folds far more than ASCII letters). Called once per name.
using PathCaseFold = std::function<std::u16string(std::u16string_view)>;

// "Miharuka-" and 16 lower-case hex digits of a 64-bit FNV-1a hash: a name
// with no backslash, 25 characters long, for a window class, a registered
// message or the mutex below. The hash is taken over the UTF-16LE bytes of
// the folder's path after:
// - "/" is read as "\", as Windows' path functions read it;
// - a "\\?\" or "\\?\UNC\" prefix is removed, so that a path from
//   GetFinalPathNameByHandleW names the folder it names without it;
// - runs of separators become one (except the two that open a UNC path) and
//   separators at the end are dropped, so "C:\A\" and "C:\A" are one folder;
// - `fold` has mapped it to one case.
// Nothing else is resolved: "." and "..", short 8.3 names, junctions and
// substituted drives give other names unless the caller passes a final path.
std::u16string InstanceKey(std::u16string_view programFolder, const PathCaseFold& fold);

// "Local\" + InstanceKey: a mutex name in the session's namespace, so two
// users of one machine each run their own copy.
std::u16string InstanceMutexName(std::u16string_view programFolder, const PathCaseFold& fold);

}  // namespace core
