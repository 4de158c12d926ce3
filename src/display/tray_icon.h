#pragma once
// The program's icon in the notification area.
#include <windows.h>
#include <shellapi.h>

#include "forms/handles.h"

namespace display {

inline constexpr UINT WM_TRAYNOTIFY = WM_USER + 100;  // 0x0464

class TrayIcon {
 public:
  // Fills the record once, with an icon of its own made from the program's
  // icon resource at the notification area's size (the system's density,
  // not a window's); the icon is not shown until Add.
  void Fill(HWND window, const wchar_t* iconResource, const wchar_t* tip);
  HICON Icon() const { return icon_.Get(); }
  // Result not looked at: a shell that is not ready adds it at its
  // TaskbarCreated broadcast (see Readd).
  void Add();
  void Delete();
  // The shell restarted: the icon is added again if it was there.
  void Readd();
  bool Added() const { return added_; }

 private:
  forms::UniqueIcon icon_;
  NOTIFYICONDATAW data_{};
  bool added_ = false;
};

}  // namespace display
