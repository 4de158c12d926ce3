/*
 * Reads and replaces whole files as raw bytes, without decoding them. The file work is left to the
 * file_read and file_replace helpers, and a failure they report becomes a forms::Error here.
 */
#include "settings/text_file.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "forms/errors.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/file_read.h"
#include "settings/file_replace.h"
#include "settings/program_dir.h"

namespace settings {
namespace {

[[noreturn]] void Fail(UINT pattern, const std::wstring& path) {
  throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(pattern), path));
}

}  // namespace

std::string ReadTextFile(const std::wstring& path) {
  // Sharing for reading only makes the open fail while another program has the file open for
  // writing, and keeps writers out until the handle is closed.
  forms::UniqueFile file(CreateFileW(settings::LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) Fail(IDS_OPEN_ERROR, path);
  const std::int64_t size = settings::FileSize(file.Get());
  // The upper limit is checked before anything is read: 2147483647 bytes pass, one more is refused
  // with the same text as a failed open.
  if (size < 0 || size > INT_MAX) Fail(IDS_OPEN_ERROR, path);
  std::optional<std::string> bytes = settings::ReadBytes(file.Get(), static_cast<std::size_t>(size));
  if (!bytes) Fail(IDS_OPEN_ERROR, path);
  return std::move(*bytes);
}

void ReplaceTextFile(const std::wstring& path, std::string_view bytes) {
  switch (settings::ReplaceFileContents(path, bytes)) {
    case settings::ReplaceResult::kDone:
      return;
    case settings::ReplaceResult::kNotCreated:
      // Fail never returns, so this case cannot run on into the next.
      Fail(IDS_CREATE_ERROR, path);
    case settings::ReplaceResult::kNotWritten:
      throw forms::Error(forms::LoadText(IDS_STREAM_WRITE_ERROR));
  }
}

}  // namespace settings
