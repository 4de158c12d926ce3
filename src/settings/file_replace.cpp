#include "settings/file_replace.h"

#include <windows.h>

#include <algorithm>

#include "forms/handles.h"
#include "settings/program_dir.h"

namespace settings {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written != chunk) return false;
    done += written;
  }
  return true;
}

// Opening the file as it is (not CREATE_ALWAYS, which refuses a hidden file
// and drops its marks) keeps its attributes, security and streams.
ReplaceResult WriteInPlace(const std::wstring& target, std::string_view bytes) {
  forms::UniqueFile file(
      CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return ReplaceResult::kNotCreated;
  if (!WriteAll(file.Get(), bytes) || !SetEndOfFile(file.Get()) || !FlushFileBuffers(file.Get())) {
    return ReplaceResult::kNotWritten;
  }
  return ReplaceResult::kDone;
}

// ReplaceFileW's documented promise covers security, streams, compression and
// encryption, not these marks (and Wine's drops them), so they are put back
// on `path` when it lacks them.
void CarryMarks(const std::wstring& path, DWORD oldAttributes) {
  constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  constexpr DWORD kSettable = kCarried | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_OFFLINE |
                              FILE_ATTRIBUTE_TEMPORARY;
  const DWORD now = GetFileAttributesW(path.c_str());
  if (now == INVALID_FILE_ATTRIBUTES || (now & kCarried) == (oldAttributes & kCarried)) return;
  const DWORD wanted = (now & kSettable & ~kCarried) | (oldAttributes & kCarried);
  SetFileAttributesW(path.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
}

// Wine's ReplaceFileW takes the old file away before it moves the new one in:
// for a moment there is no file at all, and another copy of the program
// starting then would find none and begin an empty list. There a plain
// rename, which is one step, puts the new file in place, the marks given to
// it first.
// Asked anew each time (a file is replaced now and then): a static inside
// the function would need a thread-safe guard, and the runtime's guard code
// with it.
bool ReplaceIsOneStep() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
}

// Whether the old file may be renamed or removed now: not where the user may
// not delete it, nor while another program holds it open without allowing
// that. The replacing would fail there, so the file is written in place
// straight away (which fails too where it is held for reading alone).
bool CanBeTakenAway(const std::wstring& target) {
  const forms::UniqueFile file(CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  return static_cast<bool>(file);
}

bool MoveIntoPlace(const std::wstring& temporary, const std::wstring& target) {
  return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

std::wstring TemporaryFileOf(const std::wstring& path) { return path + L".tmp"; }

ReplaceResult ReplaceFileContents(const std::wstring& path, std::string_view bytes, ReplaceWay way) {
  if (way == ReplaceWay::kSystems) way = ReplaceIsOneStep() ? ReplaceWay::kReplaceFile : ReplaceWay::kRename;
  const std::wstring target = LongPath(path);
  const std::wstring temporary = LongPath(TemporaryFileOf(path));
  const DWORD oldAttributes = GetFileAttributesW(target.c_str());
  const bool oldFile = oldAttributes != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND;
  if (oldFile && !CanBeTakenAway(target)) return WriteInPlace(target, bytes);
  {
    forms::UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) {
      return GetLastError() == ERROR_ACCESS_DENIED ? WriteInPlace(target, bytes) : ReplaceResult::kNotCreated;
    }
    if (!WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get())) {
      file.Reset();
      DeleteFileW(temporary.c_str());
      return ReplaceResult::kNotWritten;
    }
  }

  if (!oldFile || way == ReplaceWay::kRename) {
    if (oldFile) CarryMarks(temporary, oldAttributes);
    if (MoveIntoPlace(temporary, target)) return ReplaceResult::kDone;
    DeleteFileW(temporary.c_str());
    return ReplaceResult::kNotCreated;
  }
  if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    CarryMarks(target, oldAttributes);
    return ReplaceResult::kDone;
  }
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
      // The old file went away meanwhile.
      if (MoveIntoPlace(temporary, target)) return ReplaceResult::kDone;
      break;
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
      // Without a backup name this can leave the old file removed and the new
      // one under the temporary name: finish the move, and where even that
      // fails keep the temporary file, the only copy left on the disk.
      if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return MoveIntoPlace(temporary, target) ? ReplaceResult::kDone : ReplaceResult::kNotCreated;
      }
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      // The old file may not be removed or renamed: it may still be writable.
      DeleteFileW(temporary.c_str());
      return WriteInPlace(target, bytes);
  }
  DeleteFileW(temporary.c_str());
  return ReplaceResult::kNotCreated;
}

}  // namespace settings
