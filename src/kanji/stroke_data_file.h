#pragma once
// The characters' strokes for the canvas: strokes.dat beside the program,
// read and checked whole the first time they are asked for, and kept for
// the run.
#include <optional>
#include <string>

#include "core/stroke_data.h"
#include "kanji/data_file_beside.h"

namespace display {

inline constexpr wchar_t kStrokeDataFile[] = L"strokes.dat";

// A file larger than this is not the one the program ships (about 1.8 MB):
// it is taken as damaged unread, so that no file beside the program can make
// it hold more than the budget.
inline constexpr long long kMaxStrokeDataBytes = 2 << 20;  // 2 MiB

class StrokeData : public DataFileBeside<core::StrokeTable> {
 public:
  // strokes.dat beside the program.
  StrokeData() : DataFileBeside(kStrokeDataFile, kMaxStrokeDataBytes, DataRead::kCopy) {}
  // Another file (tests).
  explicit StrokeData(std::wstring path)
      : DataFileBeside(kStrokeDataFile, kMaxStrokeDataBytes, DataRead::kCopy, std::move(path)) {}

  // The table, read on the first call: missing when the file is absent or
  // cannot be read, damaged when it is cut, corrupted or too large.
  const core::StrokeTable& Table() { return Get(); }
  bool Usable() { return Table().State() == core::KanjiDataState::kOk; }
};

}  // namespace display
