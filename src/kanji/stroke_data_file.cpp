#include "kanji/stroke_data_file.h"

#include <windows.h>

#include "settings/file_read.h"
#include "forms/handles.h"
#include "settings/program_dir.h"

namespace display {

const core::StrokeTable& StrokeData::Table() {
  if (table_) return *table_;
  const std::wstring path = path_.empty() ? settings::ProgramDir() + kStrokeDataFile : path_;
  forms::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  const std::int64_t size = file ? settings::FileSize(file.Get()) : -1;
  if (size > kMaxStrokeDataBytes) {
    // Not read: a table of no bytes is a damaged one.
    table_.emplace(std::string());
  } else if (std::optional<std::string> bytes =
                 size >= 0 ? settings::ReadBytes(file.Get(), static_cast<std::size_t>(size)) : std::nullopt) {
    // A file cut while it is read shows as a damaged table.
    table_.emplace(std::move(*bytes));
  } else {
    table_.emplace();
  }
  return *table_;
}

}  // namespace display
