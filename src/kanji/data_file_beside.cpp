#include "kanji/data_file_beside.h"

#include <windows.h>

#include <memory>

#include "forms/handles.h"
#include "settings/file_read.h"
#include "settings/program_dir.h"

namespace display {
namespace {

// A file's view, unmapped with the table that reads it. The mapping object
// may be closed once the view is made (the view keeps the file's section),
// but the file stays open with it: opened to share reading only, it lets no
// other program write the bytes the table checked once and reads in place.
class MappedFile : public core::BytesKeeper {
 public:
  MappedFile(forms::UniqueFile file, forms::UniqueMappedView view, std::size_t size)
      : file_(std::move(file)), view_(std::move(view)), size_(size) {}
  std::string_view Bytes() const override { return {static_cast<const char*>(view_.Get()), size_}; }

 private:
  forms::UniqueFile file_;
  forms::UniqueMappedView view_;
  std::size_t size_;
};

std::optional<core::FileBytes> Map(forms::UniqueFile file, std::size_t size) {
  // An empty file cannot be mapped: no bytes, a damaged table.
  if (size == 0) return core::FileBytes();
  forms::UniqueKernelHandle mapping(CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping) return std::nullopt;
  forms::UniqueMappedView view(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, size));
  if (!view) return std::nullopt;
  return core::FileBytes(std::make_unique<MappedFile>(std::move(file), std::move(view), size));
}

}  // namespace

std::wstring BesideProgram(const wchar_t* name) { return settings::ProgramDir() + name; }

std::optional<core::FileBytes> LoadDataFile(const std::wstring& path, long long maxBytes, DataRead how) {
  forms::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  const std::int64_t size = settings::FileSize(file.Get());
  if (size < 0) return std::nullopt;
  // Not read: a table of no bytes is a damaged one.
  if (size > maxBytes) return core::FileBytes();
  if (how == DataRead::kMap) return Map(std::move(file), static_cast<std::size_t>(size));
  // A file cut while it is read shows as a damaged table.
  std::optional<std::string> bytes = settings::ReadBytes(file.Get(), static_cast<std::size_t>(size));
  if (!bytes) return std::nullopt;
  return core::FileBytes(std::move(*bytes));
}

}  // namespace display
