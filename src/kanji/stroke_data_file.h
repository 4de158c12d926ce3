#pragma once
// The characters' strokes for the canvas: strokes.dat beside the program,
// read and checked whole the first time they are asked for, and kept for
// the run.
#include <optional>
#include <string>

#include "core/stroke_data.h"

namespace display {

inline constexpr wchar_t kStrokeDataFile[] = L"strokes.dat";

// A file larger than this is not the one the program ships (about 1.8 MB):
// it is taken as damaged unread, so that no file beside the program can make
// it hold more than the budget.
inline constexpr long long kMaxStrokeDataBytes = 2 << 20;  // 2 MiB

class StrokeData {
 public:
  // strokes.dat beside the program.
  StrokeData() = default;
  // Another file (tests).
  explicit StrokeData(std::wstring path) : path_(std::move(path)) {}

  // The table, read on the first call: missing when the file is absent or
  // cannot be read, damaged when it is cut, corrupted or too large.
  const core::StrokeTable& Table();
  bool Usable() { return Table().State() == core::KanjiDataState::kOk; }
  // Found damaged in use (a character whose strokes would not fit a play):
  // taken as damaged from now on, as a damaged file is.
  void MarkDamaged() { table_.emplace(std::string()); }

 private:
  std::wstring path_;  // empty: beside the program
  std::optional<core::StrokeTable> table_;
};

}  // namespace display
