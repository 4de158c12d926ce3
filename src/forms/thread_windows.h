#pragma once
// This thread's top-level windows, and, while a modal box or dialog runs,
// the thread's other windows disabled too, so that nothing the user does
// elsewhere in the program reaches a window whose handler is waiting for
// the box.
#include <windows.h>

#include <vector>

namespace forms {

// The top-level windows of this thread, topmost first. Only this thread's:
// a window of another thread could make a caller wait for that thread.
std::vector<HWND> ThreadWindows();

class OtherThreadWindowsDisabled {
 public:
  // Disables every visible, enabled top-level window of this thread but
  // `keep` (which may be null).
  explicit OtherThreadWindowsDisabled(HWND keep);
  ~OtherThreadWindowsDisabled();
  OtherThreadWindowsDisabled(const OtherThreadWindowsDisabled&) = delete;
  OtherThreadWindowsDisabled& operator=(const OtherThreadWindowsDisabled&) = delete;

 private:
  HWND keep_;
  std::vector<HWND> disabled_;
};

}  // namespace forms
