/*
 * Pins the text format of the review log from both sides: what ReviewLogLine writes for an answer,
 * and what ReadReviewLog makes of written, damaged, torn and headerless text. The tests build
 * small logs in memory and look at the kept lines, the skipped count and endsWithBreak. LogReader
 * takes the same text piece by piece and is held to the result of the whole read; its caller has
 * to keep the bytes a call did not use up.
 */
#include "core/review/review_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using core::review::CardState;
using core::review::LogLine;
using core::review::LogRead;
using core::review::LogReader;
using core::review::Rating;
using core::review::ReadReviewLog;
using core::review::ReviewLogLine;

const std::string kHeader = "card_id,review_time,review_rating,review_state,review_duration\r\n";

TEST(ReviewLogTest, WritesTheIssuesLineAndReadsItBack) {
  const LogLine line{"r:鬱", 1766040000000, Rating::kGood, CardState::kReview, 5400};
  EXPECT_EQ(ReviewLogLine(line), "r:鬱,1766040000000,3,2,5400\r\n");
  const auto read = ReadReviewLog(kHeader + ReviewLogLine(line));
  ASSERT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.skipped, 0u);
  EXPECT_TRUE(read.endsWithBreak);
  EXPECT_EQ(read.lines[0].cardId, "r:鬱");
  EXPECT_EQ(read.lines[0].timeMs, 1766040000000);
  EXPECT_EQ(read.lines[0].rating, Rating::kGood);
  EXPECT_EQ(read.lines[0].state, CardState::kReview);
  EXPECT_EQ(read.lines[0].durationMs, 5400);
}

// A comma or a quote in the id puts the whole field in quotes, with each inner quote doubled;
// spaces and four-byte UTF-8 characters go out bare. The expected texts include the comma after
// the field, so matching the start of the line also settles where the field ends.
TEST(ReviewLogTest, CardTextsRoundTripWithQuotesWhereNeeded) {
  struct Case {
    const char* id;
    const char* written;
  } const cases[] = {
      {"r:薔薇", "r:薔薇,"},
      {"r:a,b", "\"r:a,b\","},
      {"r:say \"hi\"", "\"r:say \"\"hi\"\"\","},
      {"r:\"", "\"r:\"\"\","},
      {"r: spaced ", "r: spaced ,"},
      {"r:𠮷", "r:𠮷,"},
  };
  std::string file = kHeader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string written = ReviewLogLine({c.id, 1, Rating::kAgain, CardState::kNew, 0});
    EXPECT_TRUE(written.starts_with(c.written)) << written;
    file += written;
  }
  const auto read = ReadReviewLog(file);
  ASSERT_EQ(read.lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(read.lines[i].cardId, cases[i].id);
}

// A kept line has exactly five fields, an id and plain digits within range. The latest time read,
// 253402300799999, is the last millisecond of the year 9999 in UTC; one more is refused. An open
// quote does not run past its line break, and a header anywhere but at the top counts as a damaged
// line.
TEST(ReviewLogTest, DamagedLinesAreSkippedAndCounted) {
  struct Case {
    const char* label;
    std::string line;
    bool kept;
  } const cases[] = {
      {"good, LF only", "r:一,10,1,0,0\n", true},
      {"rating 0", "r:一,10,0,0,0\n", false},
      {"rating 5", "r:一,10,5,0,0\n", false},
      {"state 4", "r:一,10,1,4,0\n", false},
      {"negative time", "r:一,-10,1,0,0\n", false},
      {"negative duration", "r:一,10,1,0,-1\n", false},
      {"four fields", "r:一,10,1,0\n", false},
      {"six fields", "r:一,10,1,0,0,0\n", false},
      {"empty id", ",10,1,0,0\n", false},
      {"letters in time", "r:一,1x0,1,0,0\n", false},
      {"space in rating", "r:一,10, 1,0,0\n", false},
      {"unclosed quote", "\"r:一,10,1,0,0\n", false},
      {"stray quote", "r:一\"x,10,1,0,0\n", false},
      {"text after a quote", "\"r:一\"x,10,1,0,0\n", false},
      {"time after the year 9999", "r:一,253402300800000,1,0,0\n", false},
      {"the last time read", "r:一,253402300799999,1,0,0\n", true},
      {"time beyond 64 bits", "r:一,99999999999999999999,1,0,0\n", false},
      {"a second header", kHeader, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Between two good lines, so a bad one takes nothing with it.
    const auto read = ReadReviewLog(kHeader + "r:前,1,3,0,0\r\n" + c.line + "r:後,2,3,0,0\r\n");
    EXPECT_EQ(read.lines.size(), c.kept ? 3u : 2u);
    EXPECT_EQ(read.skipped, c.kept ? 0u : 1u);
    EXPECT_EQ(read.lines.front().cardId, "r:前");
    EXPECT_EQ(read.lines.back().cardId, "r:後");
  }
}

TEST(ReviewLogTest, ATornLastLineIsSkippedEvenWhenItParses) {
  // A line cut short while it was written may still look whole: its time
  // or duration would be wrong.
  const auto read = ReadReviewLog(kHeader + "r:一,10,3,0,0\r\nr:二,17660,3,0,54");
  // The torn line has five good fields, so the missing line break is all that tells it from a
  // whole one.
  EXPECT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.skipped, 1u);
  EXPECT_FALSE(read.endsWithBreak);
  // Once a line break follows it (the next answer's), it is a damaged line
  // of its own and the next one reads.
  const auto next = ReadReviewLog(kHeader + "r:一,10,3,0,0\r\nr:二,17660x\r\nr:三,20,3,0,0\r\n");
  EXPECT_EQ(next.lines.size(), 2u);
  EXPECT_EQ(next.skipped, 1u);
}

// A log may be empty, begin with a UTF-8 byte order mark or lack the header, in which case its
// first line is read as an answer. Blank lines are passed over and not counted as skipped.
TEST(ReviewLogTest, HeaderMarkBlankLinesAndNoHeader) {
  EXPECT_EQ(ReadReviewLog("").lines.size(), 0u);
  EXPECT_TRUE(ReadReviewLog("").endsWithBreak);
  const auto marked = ReadReviewLog("\xEF\xBB\xBF" + kHeader + "\r\n\nr:一,10,3,0,0\n");
  EXPECT_EQ(marked.lines.size(), 1u);
  EXPECT_EQ(marked.skipped, 0u);
  const auto bare = ReadReviewLog("r:一,10,3,0,0\nr:二,11,3,0,0\n");
  EXPECT_EQ(bare.lines.size(), 2u);
  EXPECT_EQ(bare.skipped, 0u);
}

// Reads `bytes` handed over `piece` bytes at a time, as the program reads
// the file: what a call leaves (a line not yet whole) starts the next piece.
LogRead ReadInPieces(std::string_view bytes, std::size_t piece) {
  core::review::LogLines lines;
  LogReader reader;
  std::string pending;
  for (std::size_t at = 0;;) {
    // A piece of 0 bytes would never get to the end of a log. An empty log takes 0 bytes, is last
    // at once and still gets its one Read call.
    const std::size_t take = std::min(piece, bytes.size() - at);
    pending.append(bytes.substr(at, take));
    at += take;
    const bool last = at == bytes.size();
    // Read returns how many bytes it is done with, and only those are dropped: half a line stays
    // in front for the next piece to complete.
    pending.erase(0, reader.Read(pending, last, lines));
    if (last) break;
  }
  return {std::move(lines.lines), reader.Skipped(), reader.EndsWithBreak()};
}

// Pieces of one byte split the byte order mark, a CR from its LF, doubled quotes and the bytes of
// one character; the largest size hands over everything in a single call.
TEST(ReviewLogTest, ReadInPiecesOfAnySizeAsWhole) {
  const std::string logs[] = {
      "\xEF\xBB\xBF" + kHeader + "r:一,10,3,0,0\r\n\"r:say \"\"hi\"\", ok\",11,1,0,5\r\nr:二,x\r\n\r\n\"r:a,b\",12,4,2,7\nr:三,13,2,1,0",
      kHeader + "r:一,10,3,0,0\r\n",
      "r:一,10,3,0,0\n" + kHeader,
      "\xEF\xBB\xBF",
      "",
      "r:一,10,3,0,0\r",
  };
  for (const std::string& log : logs) {
    const LogRead whole = ReadReviewLog(log);
    for (std::size_t piece = 1; piece <= log.size() + 1; ++piece) {
      SCOPED_TRACE(log + " in pieces of " + std::to_string(piece));
      const LogRead read = ReadInPieces(log, piece);
      ASSERT_EQ(read.lines.size(), whole.lines.size());
      for (std::size_t i = 0; i < read.lines.size(); ++i) {
        EXPECT_EQ(read.lines[i].cardId, whole.lines[i].cardId);
        EXPECT_EQ(read.lines[i].timeMs, whole.lines[i].timeMs);
        EXPECT_EQ(read.lines[i].rating, whole.lines[i].rating);
        EXPECT_EQ(read.lines[i].durationMs, whole.lines[i].durationMs);
      }
      EXPECT_EQ(read.skipped, whole.skipped);
      EXPECT_EQ(read.endsWithBreak, whole.endsWithBreak);
    }
  }
  // The first log: its header and mark, a quoted text with doubled quotes and
  // a comma, a damaged line, a blank one, a torn last line.
  const LogRead first = ReadReviewLog(logs[0]);
  ASSERT_EQ(first.lines.size(), 3u);
  EXPECT_EQ(first.lines[1].cardId, "r:say \"hi\", ok");
  EXPECT_EQ(first.lines[2].cardId, "r:a,b");
  // The two are "r:二,x" and the last line without its break.
  EXPECT_EQ(first.skipped, 2u);
  EXPECT_FALSE(first.endsWithBreak);
  EXPECT_TRUE(ReadReviewLog(logs[3]).endsWithBreak);
  EXPECT_EQ(ReadReviewLog(logs[3]).skipped, 0u);
}

// The limit, 20 × 60 × 1000 = 1'200'000 ms, holds on writing and again on reading, so a longer
// duration found in a file is shortened and its line kept.
TEST(ReviewLogTest, DurationsAreCutToTwentyMinutes) {
  EXPECT_EQ(ReviewLogLine({"r:一", 5, Rating::kEasy, CardState::kLearning, 5'000'000}), "r:一,5,4,1,1200000\r\n");
  EXPECT_EQ(ReadReviewLog("r:一,5,4,1,5000000\n").lines.at(0).durationMs, 1'200'000);
}

}  // namespace
