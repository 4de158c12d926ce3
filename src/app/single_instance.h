#pragma once
// One copy of the program per program folder. The first copy in a folder
// creates the folder's mutex and keeps it while it runs; a later copy finds
// it, hands its command line's phrase to the running copy's display window
// and ends before it makes any window or tray icon of its own.
#include <windows.h>

#include <string>
#include <string_view>

#include "forms/handles.h"

namespace app {

// How long a later copy looks for the running copy's window and waits for
// it to take the phrase. A copy that is still starting (its window not yet
// made) is waited for; one that never answers is given up on.
inline constexpr DWORD kHandoverWaitMilliseconds = 2000;

class InstanceLock {
 public:
  // Creates the mutex `name`, or opens it when a copy of this folder has
  // it already. Nobody owns it: it only marks the folder while some copy
  // holds a handle to it, and it goes with the last one.
  explicit InstanceLock(const std::wstring& name);
  // A copy of this folder was running when the lock was made.
  bool OtherCopyRunning() const { return otherCopy_; }

 private:
  forms::UniqueKernelHandle mutex_;
  bool otherCopy_ = false;
};

// Looks for the running copy's display window (a top-level window of class
// `windowClass`, shown or not) for up to `waitMilliseconds` and hands it
// `phrase`; true when it took it.
bool HandOverToRunningCopy(const std::wstring& windowClass, std::u16string_view phrase, DWORD waitMilliseconds);

}  // namespace app
