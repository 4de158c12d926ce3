#include "core/review/review_log.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace core::review {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Splits one line (no line break in it) into its fields; false when a
// quoted field is not closed or a quote stands inside an unquoted one.
bool SplitFields(std::string_view line, std::array<std::string, 5>& fields, std::size_t& count) {
  count = 0;
  std::size_t at = 0;
  for (;;) {
    if (count == fields.size()) return false;
    std::string& field = fields[count++];
    field.clear();
    if (at < line.size() && line[at] == '"') {
      ++at;
      for (;;) {
        const std::size_t quote = line.find('"', at);
        if (quote == std::string_view::npos) return false;
        field.append(line.substr(at, quote - at));
        at = quote + 1;
        if (at < line.size() && line[at] == '"') {
          field.push_back('"');
          ++at;
          continue;
        }
        break;
      }
      if (at == line.size()) return true;
      if (line[at] != ',') return false;
      ++at;
    } else {
      const std::size_t comma = line.find(',', at);
      const std::string_view text = line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
      if (text.find('"') != std::string_view::npos) return false;
      field.assign(text);
      if (comma == std::string_view::npos) return true;
      at = comma + 1;
    }
  }
}

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && !text.empty();
}

bool ParseLine(std::string_view line, std::array<std::string, 5>& fields, LogLine& out) {
  std::size_t count = 0;
  if (!SplitFields(line, fields, count) || count != 5 || fields[0].empty()) return false;
  std::int64_t time = 0;
  int rating = 0, state = 0;
  std::int64_t duration = 0;
  if (!ParseNumber(fields[1], time) || !ParseNumber(fields[2], rating) || !ParseNumber(fields[3], state) ||
      !ParseNumber(fields[4], duration)) {
    return false;
  }
  if (time < 0 || rating < 1 || rating > 4 || state < 0 || state > 3 || duration < 0) return false;
  out.cardId = std::move(fields[0]);
  out.timeMs = time;
  out.rating = static_cast<Rating>(rating);
  out.state = static_cast<CardState>(state);
  out.durationMs = static_cast<std::int32_t>(std::min<std::int64_t>(duration, kLongestDurationMs));
  return true;
}

}  // namespace

LogRead ReadReviewLog(std::string_view bytes) {
  LogRead read;
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  read.endsWithBreak = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
  // A line of 40 bytes or so: room for all of them at once.
  read.lines.reserve(bytes.size() / 32 + 1);
  std::array<std::string, 5> fields;
  bool first = true;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    const bool whole = end != std::string_view::npos;
    if (!whole) end = bytes.size();
    const std::string_view line = bytes.substr(at, end - at);
    at = end;
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
    if (first && line == kReviewLogHeader) {
      first = false;
      continue;
    }
    first = false;
    if (line.empty()) continue;
    LogLine parsed;
    // A last line without its line break was cut short while it was written.
    if (whole && ParseLine(line, fields, parsed)) {
      read.lines.push_back(std::move(parsed));
    } else {
      ++read.skipped;
    }
  }
  return read;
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
