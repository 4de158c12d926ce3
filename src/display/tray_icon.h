#pragma once
// The program's icon in the notification area.
#include <windows.h>
#include <shellapi.h>

namespace display {

inline constexpr UINT WM_TRAYNOTIFY = WM_USER + 100;  // 0x0464

class TrayIcon {
 public:
  // Fills the record once; the icon is not shown until Add.
  void Fill(HWND window, HICON icon, const wchar_t* tip);
  // Result not looked at: a shell that is not ready adds it at its
  // TaskbarCreated broadcast (see Readd).
  void Add();
  void Delete();
  // The shell restarted: the icon is added again if it was there.
  void Readd();
  bool Added() const { return added_; }

 private:
  NOTIFYICONDATAW data_{};
  bool added_ = false;
};

}  // namespace display
