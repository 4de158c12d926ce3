// The modal-dialog driver's deadlines: a box that never comes, or one that
// stays open after it was worked, ends in a failure that says what was
// awaited, and the thread that ran the box modally is free again instead of
// holding the suite until its time-out.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "forms/handles.h"
#include "modal_dialog_driver.h"

namespace {

using testing_dialogs::ModalDialogDriver;

constexpr std::chrono::milliseconds kShortDeadline{1000};

// A window that owns no box: a driver waiting for a box of its misses the
// message box this thread opens without an owner.
// A window of the test's own, destroyed with its owner object.
struct WindowTraits {
  static HWND Invalid() { return nullptr; }
  static void Close(HWND h) { DestroyWindow(h); }
};
using UniqueWindow = forms::UniqueHandle<HWND, WindowTraits>;

UniqueWindow MakeOwner() {
  return UniqueWindow(CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                             GetModuleHandleW(nullptr), nullptr));
}

TEST(ModalDialogDriverTest, ABoxThatDoesNotComeFailsTheTestAndFreesTheThread) {
  const UniqueWindow owner = MakeOwner();
  ASSERT_TRUE(owner);
  bool worked = false;
  ModalDialogDriver driver(owner.Get(), [&](HWND) { worked = true; }, kShortDeadline);
  // Returns only once the driver has closed the box it was not waiting for.
  MessageBoxW(nullptr, L"not the awaited box", L"driver test", MB_OK);
  bool found = true;
  EXPECT_NONFATAL_FAILURE(found = driver.Finish(), "waiting for a dialog box owned by window");
  EXPECT_FALSE(found);
  EXPECT_FALSE(worked);
}

TEST(ModalDialogDriverTest, ABoxLeftOpenByItsWorkFailsTheTestAndIsClosed) {
  bool worked = false;
  ModalDialogDriver driver(nullptr, [&](HWND) { worked = true; }, kShortDeadline);
  MessageBoxW(nullptr, L"left open by the work", L"driver test", MB_OK);
  bool found = false;
  EXPECT_NONFATAL_FAILURE(found = driver.Finish(), "to close after it was worked");
  EXPECT_TRUE(found);
  EXPECT_TRUE(worked);
}

TEST(ModalDialogDriverTest, ABoxClosedByItsWorkPassesQuietly) {
  ModalDialogDriver driver(nullptr, [](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); }, kShortDeadline);
  EXPECT_EQ(MessageBoxW(nullptr, L"closed by the work", L"driver test", MB_OKCANCEL), IDOK);
  EXPECT_TRUE(driver.Finish());
}

}  // namespace
