// The recorder's comparison is exact: every recorded entry must be expected
// in its place, so a handler run twice or out of turn fails; only entries
// marked optional may be missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_recorder.h"

namespace recorder_test {
namespace {

// Feeds hand-made sequences to the recorder through Add and checks the verdict of Matches, then
// checks that Clear drops earlier entries. Watch is never called, so no window message can slip
// into a sequence.
TEST(MessageRecorderTest, ComparesWholeSequencesWithOptionalEntries) {
  using E = MessageRecorder::Expected;
  const std::vector<E> sizeOnce{"WM_SIZE", "FormResize"};
  // The optional entry may be absent, but when present it must come first, and once.
  const std::vector<E> maybeMinMax{E("OnGetMinMaxInfo", true), "WM_SIZE", "FormResize"};
  const struct {
    const char* label;
    std::vector<std::string> recorded;
    std::vector<E> expected;
    // For example, with the optional entry doubled, the first copy is consumed, then the second
    // stands where WM_SIZE is required, so the result is false.
    bool matches;
  } rows[] = {
      {"the same", {"WM_SIZE", "FormResize"}, sizeOnce, true},
      {"a doubled FormResize", {"WM_SIZE", "FormResize", "FormResize"}, sizeOnce, false},
      {"a doubled pair", {"WM_SIZE", "FormResize", "WM_SIZE", "FormResize"}, sizeOnce, false},
      {"an entry between", {"WM_SIZE", "FormHide", "FormResize"}, sizeOnce, false},
      {"an entry missing", {"WM_SIZE"}, sizeOnce, false},
      {"out of order", {"FormResize", "WM_SIZE"}, sizeOnce, false},
      {"nothing recorded", {}, sizeOnce, false},
      {"an optional entry there", {"OnGetMinMaxInfo", "WM_SIZE", "FormResize"}, maybeMinMax, true},
      {"an optional entry missing", {"WM_SIZE", "FormResize"}, maybeMinMax, true},
      {"an optional entry twice", {"OnGetMinMaxInfo", "OnGetMinMaxInfo", "WM_SIZE", "FormResize"}, maybeMinMax,
       false},
      {"an optional entry out of its place", {"WM_SIZE", "OnGetMinMaxInfo", "FormResize"}, maybeMinMax, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // A new recorder for each row starts with no entries and unhooks itself at the end of the
    // pass.
    MessageRecorder recorder;
    for (const std::string& entry : row.recorded) recorder.Add(entry);
    // The result is compared as a bool because a mismatch is the right answer in most rows.
    EXPECT_EQ(static_cast<bool>(recorder.Matches(row.expected)), row.matches);
  }
}

TEST(MessageRecorderTest, ClearStartsTheSequenceAfresh) {
  MessageRecorder recorder;
  recorder.Add("FormCreate");
  recorder.Clear();
  recorder.Add("FormResize");
  // Had FormCreate survived, it would stand at entry 0 and the match would fail.
  EXPECT_TRUE(recorder.Matches({"FormResize"}));
}

}  // namespace
}  // namespace recorder_test
