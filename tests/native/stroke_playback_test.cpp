/*
 * Checks the timer that draws a character stroke by stroke, both when time runs and when keys step
 * through it. Each table row builds a new three-stroke player, feeds it elapsed time or a sequence
 * of key steps, then compares the five values it reports. Rows share no player, so they can be
 * reordered or added freely. A player with no strokes is checked on its own, since it is finished
 * before anything happens.
 */
#include "core/stroke_playback.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

using core::StrokePlayback;
// The rows expect growths of exactly 0.25 and 0.5 from kStroke / 4 and kStroke / 2. These are
// integer divisions, so the stroke time must stay divisible by 4.
constexpr long long kStroke = StrokePlayback::kStrokeMs;
// Stroke n, counted from 0, starts growing at n * kCycle; the last one has no pause to wait for.
constexpr long long kCycle = StrokePlayback::kStrokeMs + StrokePlayback::kPauseMs;

// begun exceeds drawn by one while a stroke is growing and equals it otherwise, when growth is 0.
// The tables fill these fields by position, so their order matters.
struct Seen {
  std::size_t drawn, begun;
  double growth;
  bool playing, finished;
};

void ExpectState(const StrokePlayback& p, const Seen& s) {
  EXPECT_EQ(p.Drawn(), s.drawn);
  EXPECT_EQ(p.Begun(), s.begun);
  EXPECT_DOUBLE_EQ(p.Growth(), s.growth);
  EXPECT_EQ(p.Playing(), s.playing);
  EXPECT_EQ(p.Finished(), s.finished);
}

// One Advance call may cross several strokes and pauses: 2 * kCycle + kStroke covers two strokes
// with their pauses and the third stroke, giving 3 drawn and finished. At exactly kCycle the
// second stroke is not begun yet, just as none is at 0.
TEST(StrokePlaybackTest, TheClockDrawsEachStrokeThenPauses) {
  const struct {
    const char* label;
    long long elapsed;
    Seen seen;
  } cases[] = {
      {"at the start nothing is begun", 0, {0, 0, 0, true, false}},
      {"a quarter of the first stroke", kStroke / 4, {0, 1, 0.25, true, false}},
      {"first stroke whole, in its pause", kStroke, {1, 1, 0, true, false}},
      {"end of the first pause", kCycle, {1, 1, 0, true, false}},
      {"half of the second", kCycle + kStroke / 2, {1, 2, 0.5, true, false}},
      {"the last stroke ends the play, with no pause after it", 2 * kCycle + kStroke, {3, 3, 0, false, true}},
      {"time past the end changes nothing", 100 * kCycle, {3, 3, 0, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StrokePlayback play(3);
    play.Advance(c.elapsed);
    ExpectState(play, c.seen);
  }
}

// A new player is already running, so a first Space pauses it and halfStroke alone makes a stroke
// grow. Paused time is not counted: half a stroke, two Spaces and another half make one whole
// stroke.
TEST(StrokePlaybackTest, TheKeys) {
  using Step = std::function<void(StrokePlayback&)>;
  const Step forward = [](StrokePlayback& p) { p.StepForward(); };
  const Step back = [](StrokePlayback& p) { p.StepBack(); };
  const Step space = [](StrokePlayback& p) { p.PlayOrPause(); };
  const Step home = [](StrokePlayback& p) { p.Home(); };
  const Step end = [](StrokePlayback& p) { p.End(); };
  const Step halfStroke = [](StrokePlayback& p) { p.Advance(kStroke / 2); };
  const struct {
    const char* label;
    std::vector<Step> steps;
    Seen seen;
  } cases[] = {
      {"→ draws one whole stroke and pauses", {forward}, {1, 1, 0, false, false}},
      {"→ while a stroke grows finishes that one", {halfStroke, forward}, {1, 1, 0, false, false}},
      {"→ twice", {forward, forward}, {2, 2, 0, false, false}},
      {"→ past the last stroke stays at the end", {forward, forward, forward, forward}, {3, 3, 0, false, true}},
      {"← takes the last whole stroke away", {forward, forward, back}, {1, 1, 0, false, false}},
      {"← while a stroke grows takes that one away",
       {forward, space, halfStroke, back},
       {1, 1, 0, false, false}},
      {"← at the start stays there", {back}, {0, 0, 0, false, false}},
      {"End: all strokes, stopped", {end}, {3, 3, 0, false, true}},
      {"Home after End: none, paused", {end, home}, {0, 0, 0, false, false}},
      {"Space pauses", {halfStroke, space}, {0, 1, 0.5, false, false}},
      {"a paused clock does not move", {halfStroke, space, halfStroke}, {0, 1, 0.5, false, false}},
      {"Space again runs on", {halfStroke, space, space, halfStroke}, {1, 1, 0, true, false}},
      {"Space once finished plays from the start", {end, space}, {0, 0, 0, true, false}},
      {"Space after Home plays", {home, space, halfStroke}, {0, 1, 0.5, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StrokePlayback play(3);
    for (const Step& step : c.steps) step(play);
    ExpectState(play, c.seen);
  }
}

TEST(StrokePlaybackTest, NoStrokesIsFinishedAtOnceAndNeverRuns) {
  StrokePlayback play(0);
  ExpectState(play, {0, 0, 0, false, true});
  // With strokes, Space on a finished player starts it over; here there is nothing to play, so it
  // must stay finished.
  play.PlayOrPause();
  ExpectState(play, {0, 0, 0, false, true});
  play.StepForward();
  play.StepBack();
  ExpectState(play, {0, 0, 0, false, true});
}

}  // namespace
