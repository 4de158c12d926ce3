// Feeds arbitrary bytes to the review log's reader: no crash, no undefined
// behaviour; every line it keeps writes back as a line that reads the same;
// it never keeps more lines than there are; and the kept lines replay into a
// deck (times up to the year 9999, every rating in every state) whose queue
// answers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/review/review_deck.h"
#include "core/review/review_log.h"

using namespace core::review;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LogRead read = ReadReviewLog(bytes);
  std::size_t breaks = 1;
  for (const char c : bytes) breaks += c == '\n' || c == '\r';
  if (read.lines.size() + read.skipped > breaks) std::abort();
  for (const LogLine& line : read.lines) {
    // Behind the header, as in the file (a text starting with a byte-order
    // mark is read back whole there).
    const LogRead again = ReadReviewLog(std::string(kReviewLogHeader) + "\r\n" + ReviewLogLine(line));
    if (again.lines.size() != 1 || again.skipped != 0) std::abort();
    const LogLine& back = again.lines[0];
    if (back.cardId != line.cardId || back.timeMs != line.timeMs || back.rating != line.rating ||
        back.state != line.state || back.durationMs != line.durationMs) {
      std::abort();
    }
  }
  // A zone whose offset changes with the time, as daylight saving does.
  ReviewDeck deck({}, ReviewDays([](std::int64_t utc) { return (utc / 3'600'000) % 2 ? 9 * 3'600'000 : -5 * 3'600'000; }, 4));
  std::int64_t now = 0;
  for (const LogLine& line : read.lines) now = std::max(now, line.timeMs);
  deck.Load(std::move(read.lines));
  const NextCard next = deck.Next(now, {"r:一"}, kNewPerDayDefault);
  if (next.kind != NextCard::Kind::kNone) {
    deck.Answer(next.cardId, Rating::kGood, now, 0);
    if (deck.TakeBack() != next.cardId) std::abort();
  }
  return 0;
}
