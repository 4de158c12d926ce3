/*
 * Gathers the calling thread's top-level windows through a callback, and disables them for the
 * lifetime of an object. The destructor enables just the windows its constructor disabled, so one
 * that was disabled before stays that way.
 */
#include "forms/thread_windows.h"

#include "forms/error_boundary.h"

namespace forms {
namespace {

struct Collect {
  std::vector<HWND> windows;
  CallbackErrors errors;
};

BOOL CALLBACK CollectOne(HWND window, LPARAM data) {
  auto* collect = reinterpret_cast<Collect*>(data);
  return collect->errors.Run([&] { collect->windows.push_back(window); });
}

}  // namespace

std::vector<HWND> ThreadWindows() {
  Collect collect;
  EnumThreadWindows(GetCurrentThreadId(), &CollectOne, reinterpret_cast<LPARAM>(&collect));
  collect.errors.RethrowIfAny();
  return std::move(collect.windows);
}

OtherThreadWindowsDisabled::OtherThreadWindowsDisabled(HWND keep) : keep_(keep) {
  std::vector<HWND> windows;
  for (HWND window : ThreadWindows()) {
    if (window != keep && IsWindowVisible(window) && IsWindowEnabled(window)) windows.push_back(window);
  }
  // The list is complete before the first window is disabled: an allocation failure while
  // gathering leaves them untouched.
  for (HWND window : windows) EnableWindow(window, FALSE);
  disabled_ = std::move(windows);
}

OtherThreadWindowsDisabled::~OtherThreadWindowsDisabled() {
  for (HWND window : disabled_) {
    // A window may have been destroyed meanwhile.
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

}  // namespace forms
