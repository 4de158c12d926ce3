#pragma once
// reviews.csv beside the program: read whole when it changed, one answer's
// line appended whole, and cut off again (Ctrl+Z) only while the file is as
// this program left it. A file another program holds gives the usual error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/review/review_log.h"
#include "settings/file_stamp.h"

namespace display {

std::wstring ReviewLogPath();

class ReviewLogFile {
 public:
  explicit ReviewLogFile(std::wstring path) : path_(std::move(path)) {}

  // Reads the file through `reader` into `sink` a piece at a time, so a long
  // log takes no more memory than a piece; none is an empty log. Throws
  // forms::Error when it cannot be read. What this program appended before
  // can no longer be cut.
  void Read(core::review::LogReader& reader, core::review::LogSink& sink);
  // Whether the file is not as this program last read or left it (another
  // program wrote it, or it was never read).
  bool Changed() const;
  // Appends one line (with its line break) in one write: the header first
  // into a new or empty file, a line break first after a last line without
  // one. Throws forms::Error when the file cannot be opened or written; the
  // file is then as it was.
  void Append(std::string_view line);
  // Cuts the last line appended off again: false, the file untouched, when
  // nothing was appended or another program has changed the file since.
  // Throws forms::Error when the file cannot be opened.
  bool CutLast();

 private:
  std::wstring path_;
  bool read_ = false;
  std::optional<settings::FileStamp> stamp_;
  // The file's size before each of this session's appends, the last last.
  std::vector<std::uint64_t> appendedAt_;
};

}  // namespace display
