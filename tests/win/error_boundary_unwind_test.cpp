// The ground every error boundary stands on: an exception thrown several
// frames below its handler reaches it, and the destructors of the frames in
// between run, innermost first. The 32-bit build unwinds with DWARF tables
// (the 64-bit one with the system's SEH tables), so this runs in both, and
// the 32-bit run of the suite is limited to the ErrorBoundary cases.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records its own end, so that the test sees which frames were unwound.
class FrameGuard {
 public:
  FrameGuard(std::vector<int>& ended, int depth) : ended_(ended), depth_(depth) {}
  ~FrameGuard() { ended_.push_back(depth_); }
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  std::vector<int>& ended_;
  int depth_;
};

// Out of line and recursive, so that every level is a real frame with its
// own unwind entry rather than code folded into the caller.
[[gnu::noinline]] int ThrowBelow(std::vector<int>& ended, int depth, int throwAt) {
  FrameGuard guard(ended, depth);
  if (depth == throwAt) throw std::runtime_error("thrown at depth " + std::to_string(depth));
  // The addition keeps the call from becoming a tail call, which would
  // leave no frame behind.
  return ThrowBelow(ended, depth + 1, throwAt) + 1;
}

TEST(ErrorBoundary, UnwindsThroughOwnFrames) {
  for (const int throwAt : {0, 1, 7, 40}) {
    SCOPED_TRACE("thrown at depth " + std::to_string(throwAt));
    std::vector<int> ended;
    std::string caught;
    try {
      ThrowBelow(ended, 0, throwAt);
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
    EXPECT_EQ(caught, "thrown at depth " + std::to_string(throwAt));
    std::vector<int> innermostFirst;
    for (int depth = throwAt; depth >= 0; --depth) innermostFirst.push_back(depth);
    EXPECT_EQ(ended, innermostFirst);
  }
}

}  // namespace
