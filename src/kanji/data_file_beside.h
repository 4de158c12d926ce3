#pragma once
// The data files beside the program (kanjidic.dat, strokes.dat,
// dictionary.dat): each read the first time it is asked for and kept for
// the run, missing when it is absent or cannot be read, damaged when it is
// larger than its budget (not read at all) or does not hold together.
#include <optional>
#include <string>
#include <utility>

#include "core/data_file.h"

namespace display {

enum class DataRead {
  kCopy,  // read whole into memory: small files read all over
  kMap,   // mapped and read where it lies: its pages are shared, not private; the file
          // stays open while it is mapped, and no other program may write it meanwhile
};

// The file's bytes; nothing when it is absent or cannot be opened or read;
// no bytes (a damaged table) when it is over `maxBytes`.
std::optional<core::FileBytes> LoadDataFile(const std::wstring& path, long long maxBytes, DataRead how);

// The path of a data file beside the program.
std::wstring BesideProgram(const wchar_t* name);

// `Table` is made from the file's core::FileBytes and is kMissing when
// made with nothing.
template <typename Table>
class DataFileBeside {
 public:
  // `name` beside the program; `path` another file (tests).
  DataFileBeside(const wchar_t* name, long long maxBytes, DataRead how, std::wstring path = {})
      : name_(name), maxBytes_(maxBytes), how_(how), path_(std::move(path)) {}

  // The table, read on the first call.
  const Table& Get() {
    if (!table_) {
      std::optional<core::FileBytes> bytes = LoadDataFile(path_.empty() ? BesideProgram(name_) : path_, maxBytes_, how_);
      if (bytes) {
        table_.emplace(std::move(*bytes));
      } else {
        table_.emplace();
      }
    }
    return *table_;
  }
  bool Read() const { return table_.has_value(); }
  // Found damaged in use (say, a character whose strokes would not fit a
  // play): taken as damaged from now on, as a damaged file is. A table read
  // already is marked, never made anew in its place: another thread may be
  // reading it (the pad's references being made).
  void MarkDamaged() {
    if (table_) {
      table_->MarkDamaged();
    } else {
      table_.emplace(core::FileBytes());
    }
  }

 private:
  const wchar_t* name_;
  long long maxBytes_;
  DataRead how_;
  std::wstring path_;  // empty: beside the program
  std::optional<Table> table_;
};

}  // namespace display
