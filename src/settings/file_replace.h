#pragma once
// Giving a file new contents without ever leaving it half written: the new
// contents go to a temporary file beside it, which then takes its place the
// way Windows replaces files.
#include <string>
#include <string_view>

namespace settings {

enum class ReplaceResult {
  kDone,
  kNotCreated,  // neither the temporary file nor the file itself could be opened for writing
  kNotWritten,  // a write failed (a full disk): the old file is as it was
};

// The temporary file a save of `path` writes first: always the same name, so
// the next save finds one left by a save that was cut short and writes over it.
std::wstring TemporaryFileOf(const std::wstring& path);

// Writes `bytes` to the temporary file, flushes it to the disk and puts it in
// place with ReplaceFileW, which passes the old file's security and streams to
// the new one; its hidden and system marks are carried here too. Where there
// is no old file, the temporary file is simply renamed. On a failure the old
// file stays whole and the temporary file is removed - save where
// ReplaceFileW has already removed the old file and the new one cannot be
// renamed: the temporary file is then the only copy and is kept.
//
// A folder may refuse new files to a user who was given the file alone, and
// a file may be writable but not deletable: where the temporary file is
// refused, or the old file cannot be taken away, the file is written in place
// instead, as a plain save would (and fails as one would where it is held).
//
// `path` is a full path of any length.
//
// Where the system's ReplaceFileW is not one step (Wine's), a rename puts the
// new file in place instead; tests name the way to try each on one system.
enum class ReplaceWay { kSystems, kReplaceFile, kRename };
ReplaceResult ReplaceFileContents(const std::wstring& path, std::string_view bytes,
                                  ReplaceWay way = ReplaceWay::kSystems);

}  // namespace settings
