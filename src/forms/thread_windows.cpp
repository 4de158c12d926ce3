#include "forms/thread_windows.h"

#include "forms/error_boundary.h"

namespace forms {
namespace {

struct Collect {
  HWND keep;
  std::vector<HWND> windows;
  CallbackErrors errors;
};

BOOL CALLBACK CollectOne(HWND window, LPARAM data) {
  auto* collect = reinterpret_cast<Collect*>(data);
  return collect->errors.Run([&] {
    if (window != collect->keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
      collect->windows.push_back(window);
    }
  });
}

}  // namespace

OtherThreadWindowsDisabled::OtherThreadWindowsDisabled(HWND keep) : keep_(keep) {
  Collect collect{keep, {}, {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectOne, reinterpret_cast<LPARAM>(&collect));
  collect.errors.RethrowIfAny();
  for (HWND window : collect.windows) EnableWindow(window, FALSE);
  disabled_ = std::move(collect.windows);
}

OtherThreadWindowsDisabled::~OtherThreadWindowsDisabled() {
  for (HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

}  // namespace forms
