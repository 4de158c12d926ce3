#pragma once
// Paths past the 260 characters (MAX_PATH, its terminating NUL included) that
// the Windows file functions take unless the path is given in its
// extended-length form, "\\?\C:\..." or "\\?\UNC\server\share\...". A
// program kept in a deep folder still reaches its files that way on systems
// where long paths are not switched on.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::size_t kMaxPath = 260;

// The extended-length form of a full path, given only where it is needed:
// the path does not fit in kMaxPath with its NUL. A drive path "C:\..."
// becomes "\\?\C:\...", a share "\\server\share\..." becomes
// "\\?\UNC\server\share\...". Every other path - one that fits, a relative
// one, one rooted on the current drive ("\dir"), one on a drive's current
// directory ("C:dir"), one already in a device or extended form - comes back
// unchanged.
//
// The prefix turns off the clean-up the system gives other paths, so it is
// done here: '/' becomes '\', repeated separators are one, "." names go and
// ".." takes away the name before it (never the drive or the share). Where
// that clean-up would also change a name - it strips a dot ending any name,
// and dots and blanks ending the path - the whole path is left unchanged
// rather than reach a file the system would not. (A folder name ending in a
// blank, inside the path, is kept by it and so here.)
// A trailing separator is kept, so a directory's form can be added to.
std::u16string ExtendedLengthPath(std::u16string_view path);

// The same path without the extended-length prefix ("\\?\C:\x" gives
// "C:\x", "\\?\UNC\s\x" gives "\\s\x"); any other path unchanged.
std::u16string WithoutExtendedLengthPrefix(std::u16string_view path);

}  // namespace core
