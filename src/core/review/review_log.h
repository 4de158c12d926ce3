// reviews.csv, the review log: one line an answer, in the columns the FSRS
// optimiser and the ts-fsrs tools read, UTF-8 without a byte-order mark:
//   card_id,review_time,review_rating,review_state,review_duration
//   r:鬱,1766040000000,3,2,5400
// The reader keeps every line that parses and counts the others (a damaged
// line, a rating outside 1 to 4, a last line cut short), never rewriting
// them; the writer makes one whole line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/review/fsrs.h"

namespace core::review {

inline constexpr std::string_view kReviewLogHeader = "card_id,review_time,review_rating,review_state,review_duration";
// The last review_time read: the end of the year 9999, so day arithmetic on
// any time read stays far from overflowing.
inline constexpr std::int64_t kLatestTimeMs = 253'402'300'799'999;
// The longest review_duration written: 20 minutes, however long the card showed.
inline constexpr std::int32_t kLongestDurationMs = 1'200'000;

struct LogLine {
  // The direction, a colon and the card's text, UTF-8: "r:鬱".
  std::string cardId;
  std::int64_t timeMs = 0;  // UTC
  Rating rating = Rating::kGood;
  CardState state = CardState::kNew;  // before the answer
  std::int32_t durationMs = 0;
};

struct LogRead {
  std::vector<LogLine> lines;  // in the file's order
  std::size_t skipped = 0;     // lines that do not parse, the torn last one among them
  // Whether the bytes end in a line break (or are empty): an answer appended
  // to a file that does not starts with one, so a torn line stays its own.
  bool endsWithBreak = true;
};

// One answer as the reader hands it on: the card's id is a view, valid
// until the next line.
struct LogEntry {
  std::string_view cardId;
  std::int64_t timeMs = 0;
  Rating rating = Rating::kGood;
  CardState state = CardState::kNew;
  std::int32_t durationMs = 0;
};

// What takes the answers as they are read.
class LogSink {
 public:
  virtual void Take(const LogEntry& entry) = 0;

 protected:
  ~LogSink() = default;
};

// Reads the log's bytes a piece at a time, so a long log needs no more
// memory than a piece: lines end in LF or CR LF; a header line (and a
// byte-order mark another program may have put before it) is no answer;
// blank lines are passed over. The card's text may be quoted as RFC 4180 has
// it; a line break inside quotes ends the line, which then does not parse,
// nor does one with a lone CR in its card's text.
class LogReader {
 public:
  // Hands every answer among the whole lines at the start of `bytes` to
  // `sink` and returns the bytes those lines took: the rest, a line not yet
  // whole, starts the next piece. `last`: nothing follows, and the rest is a
  // line cut short while it was written (counted with the damaged ones).
  std::size_t Read(std::string_view bytes, bool last, LogSink& sink);
  std::size_t Skipped() const { return skipped_; }
  // Whether the bytes read so far end in a line break (or are none).
  bool EndsWithBreak() const { return endsWithBreak_; }

 private:
  bool first_ = true;
  bool endsWithBreak_ = true;
  std::size_t skipped_ = 0;
  std::string quoted_;  // a quoted card text with its quotes undoubled
};

// Keeps the answers as lines of their own.
class LogLines final : public LogSink {
 public:
  std::vector<LogLine> lines;
  void Take(const LogEntry& entry) override;
};

// The whole log's bytes at once.
LogRead ReadReviewLog(std::string_view bytes);

// One answer's line with its line break (CR LF), the card's text in quotes
// when it holds a comma or a quote. The duration is cut to 0..20 minutes.
std::string ReviewLogLine(const LogLine& line);

// The card's id for the log: "r:" and the recognised card's text.
inline std::string RecognitionCardId(std::string_view textUtf8) { return "r:" + std::string(textUtf8); }

}  // namespace core::review
