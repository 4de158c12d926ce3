#include "core/review/review_log.h"

#include <algorithm>
#include <array>
#include <string>
#include <charconv>

namespace core::review {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The card's id: the line's first field, quoted or not; `at` is left after
// its comma. A quoted text with doubled quotes is undoubled into `scratch`.
// False when a quoted field is not closed, a quote stands inside an unquoted
// one, or no comma follows.
bool ReadCardId(std::string_view line, std::size_t& at, std::string& scratch, std::string_view& id) {
  if (!line.starts_with('"')) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    id = line.substr(0, comma);
    if (id.find('"') != std::string_view::npos) return false;
    at = comma + 1;
    return true;
  }
  at = 1;
  bool undoubled = false;
  for (;;) {
    const std::size_t quote = line.find('"', at);
    if (quote == std::string_view::npos) return false;
    if (quote + 1 < line.size() && line[quote + 1] == '"') {
      // The text up to and with the first of the two quotes.
      if (!undoubled) scratch.clear();
      undoubled = true;
      scratch.append(line.substr(at, quote + 1 - at));
      at = quote + 2;
      continue;
    }
    if (undoubled) {
      scratch.append(line.substr(at, quote - at));
      id = scratch;
    } else {
      id = line.substr(1, quote - 1);
    }
    at = quote + 1;
    if (at == line.size() || line[at] != ',') return false;
    ++at;
    return true;
  }
}

// A number field ending at the next comma, or at the line's end when it is
// the last; `at` is left after the comma.
template <typename Number>
bool ReadNumber(std::string_view line, std::size_t& at, bool last, Number& value) {
  const char* begin = line.data() + at;
  const char* end = line.data() + line.size();
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || result.ptr == begin) return false;
  at = static_cast<std::size_t>(result.ptr - line.data());
  if (last) return result.ptr == end;
  if (result.ptr == end || *result.ptr != ',') return false;
  ++at;
  return true;
}

bool ParseLine(std::string_view line, std::string& scratch, LogEntry& out) {
  std::size_t at = 0;
  std::int64_t time = 0, duration = 0;
  int rating = 0, state = 0;
  // A carriage return inside a card's text would end its line in other readers.
  if (!ReadCardId(line, at, scratch, out.cardId) || out.cardId.empty() || out.cardId.find('\r') != std::string_view::npos) {
    return false;
  }
  if (!ReadNumber(line, at, false, time) || !ReadNumber(line, at, false, rating) || !ReadNumber(line, at, false, state) ||
      !ReadNumber(line, at, true, duration)) {
    return false;
  }
  if (time < 0 || time > kLatestTimeMs || rating < 1 || rating > 4 || state < 0 || state > 3 || duration < 0) return false;
  out.timeMs = time;
  out.rating = static_cast<Rating>(rating);
  out.state = static_cast<CardState>(state);
  out.durationMs = static_cast<std::int32_t>(std::min<std::int64_t>(duration, kLongestDurationMs));
  return true;
}

}  // namespace

std::size_t LogReader::Read(std::string_view bytes, bool last, LogSink& sink) {
  std::size_t at = 0;
  for (;;) {
    // Lines end in LF or CR LF.
    std::size_t end = bytes.find('\n', at);
    const bool whole = end != std::string_view::npos;
    if (!whole) {
      if (!last) return at;
      end = bytes.size();
    }
    std::string_view line = bytes.substr(at, end - at);
    at = whole ? end + 1 : end;
    if (whole && line.ends_with('\r')) line.remove_suffix(1);
    if (first_ && line.starts_with(kUtf8Mark)) line.remove_prefix(kUtf8Mark.size());
    endsWithBreak_ = whole || line.empty();
    if (!whole && line.empty()) return at;
    const bool first = first_;
    first_ = false;
    if (first && line == kReviewLogHeader) continue;
    if (line.empty()) continue;
    LogEntry entry;
    // A last line without its line break was cut short while it was written.
    if (whole && ParseLine(line, quoted_, entry)) {
      sink.Take(entry);
    } else {
      ++skipped_;
    }
    if (!whole) return at;
  }
}

void LogLines::Take(const LogEntry& entry) {
  lines.push_back({std::string(entry.cardId), entry.timeMs, entry.rating, entry.state, entry.durationMs});
}

LogRead ReadReviewLog(std::string_view bytes) {
  LogLines lines;
  // A line of 40 bytes or so: room for all of them at once.
  lines.lines.reserve(bytes.size() / 32 + 1);
  LogReader reader;
  reader.Read(bytes, true, lines);
  return {std::move(lines.lines), reader.Skipped(), reader.EndsWithBreak()};
}

std::string ReviewLogLine(const LogLine& line) {
  std::string text;
  text.reserve(line.cardId.size() + 48);
  if (line.cardId.find_first_of(",\"") != std::string::npos) {
    text.push_back('"');
    for (const char c : line.cardId) {
      if (c == '"') text.push_back('"');
      text.push_back(c);
    }
    text.push_back('"');
  } else {
    text.append(line.cardId);
  }
  std::array<char, 24> digits;
  const auto append = [&](std::int64_t value) {
    text.push_back(',');
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
  };
  append(line.timeMs);
  append(static_cast<int>(line.rating));
  append(static_cast<int>(line.state));
  append(std::clamp<std::int32_t>(line.durationMs, 0, kLongestDurationMs));
  text.append("\r\n");
  return text;
}

}  // namespace core::review
