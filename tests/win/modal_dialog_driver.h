#pragma once
// Works a dialog box that this thread runs modally (a colour dialog, an
// error box) from a helper thread, as a user would: the helper waits until
// the box is on screen, then `work` reads and presses what it needs and
// closes it. The modal loop of this thread answers the helper's messages.
//
// Everything it waits for has a deadline. A box that does not come while
// the code under test still runs, or that stays open after `work`, would
// hold this thread in its modal loop for good: the helper then closes every
// dialog box of the thread, so the test ends, and Finish() fails the test
// saying what it waited for.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_dialogs {

// The visible dialog boxes (boxes, the system's dialogs) of a thread.
inline std::vector<HWND> VisibleDialogBoxes(DWORD thread) {
  struct Collect {
    static BOOL CALLBACK One(HWND window, LPARAM data) {
      wchar_t className[16] = {};
      GetClassNameW(window, className, static_cast<int>(std::size(className)));
      if (std::wstring_view(className) == L"#32770" && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
      }
      return TRUE;
    }
  };
  std::vector<HWND> boxes;
  EnumThreadWindows(thread, &Collect::One, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

class ModalDialogDriver {
 public:
  static constexpr std::chrono::milliseconds kDeadline{20000};

  // `owner` nullptr: any dialog box of this thread.
  ModalDialogDriver(HWND owner, std::function<void(HWND)> work, std::chrono::milliseconds deadline = kDeadline)
      : owner_(owner),
        threadId_(GetCurrentThreadId()),
        work_(std::move(work)),
        deadline_(deadline),
        thread_([this] { Run(); }) {}
  ~ModalDialogDriver() { Finish(); }
  ModalDialogDriver(const ModalDialogDriver&) = delete;
  ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

  // Call once the code that may open the box has returned: true when the
  // box was opened (and worked). A missed deadline fails the test here.
  bool Finish() {
    callerReturned_ = true;
    if (thread_.joinable()) thread_.join();
    if (!missed_.empty()) {
      ADD_FAILURE() << missed_;
      missed_.clear();
    }
    return found_;
  }

 private:
  HWND FindBox(HWND owner) const {
    for (HWND box : VisibleDialogBoxes(threadId_)) {
      if (!owner || GetWindow(box, GW_OWNER) == owner) return box;
    }
    return nullptr;
  }

  // What a user does to a box that will not go: Cancel, then the close box.
  void CloseEveryBox() const {
    for (int round = 0; round < 50; ++round) {
      const HWND box = FindBox(nullptr);
      if (!box) return;
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      PostMessageW(box, WM_CLOSE, 0, 0);
      Sleep(100);
    }
  }

  std::string OwnerText() const {
    if (!owner_) return "of this thread";
    char text[64];
    std::snprintf(text, sizeof text, "owned by window %p", static_cast<void*>(owner_));
    return text;
  }

  void Run() {
    const auto seconds = std::to_string(deadline_.count() / 1000.0).substr(0, 4);
    const auto until = std::chrono::steady_clock::now() + deadline_;
    HWND box = nullptr;
    while (!(box = FindBox(owner_))) {
      if (callerReturned_) return;
      if (std::chrono::steady_clock::now() > until) {
        missed_ = "timed out after " + seconds + " s waiting for a dialog box " + OwnerText() +
                  " to open while the code under test still ran";
        CloseEveryBox();
        return;
      }
      Sleep(2);
    }
    found_ = true;
    work_(box);
    const auto closeUntil = std::chrono::steady_clock::now() + deadline_;
    while (IsWindow(box) && IsWindowVisible(box)) {
      if (std::chrono::steady_clock::now() > closeUntil) {
        missed_ = "timed out after " + seconds + " s waiting for the dialog box " + OwnerText() +
                  " to close after it was worked";
        CloseEveryBox();
        return;
      }
      Sleep(2);
    }
  }

  HWND owner_;
  DWORD threadId_;
  std::function<void(HWND)> work_;
  std::chrono::milliseconds deadline_;
  std::atomic<bool> callerReturned_{false};
  std::atomic<bool> found_{false};
  std::string missed_;  // written by the helper, read after joining it
  std::thread thread_;
};

}  // namespace testing_dialogs
