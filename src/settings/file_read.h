#pragma once
// Reading a whole file that is already open.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace settings {

// The size of an open file; -1 when the system cannot tell it.
std::int64_t FileSize(HANDLE file);

// An open file's bytes from where it stands, `size` at the most: fewer when
// the file ends sooner (it was cut while it was read); nothing when a read
// fails.
std::optional<std::string> ReadBytes(HANDLE file, std::size_t size);

}  // namespace settings
