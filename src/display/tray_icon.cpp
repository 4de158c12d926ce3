/*
 * Keeps one notification record and hands that same record to the shell for every add, delete and
 * repeated add, so Fill has to run first; a flag remembers that an add was asked for.
 */
#include "display/tray_icon.h"

#include <string_view>

#include "forms/window_icons.h"

namespace display {

void TrayIcon::Fill(HWND window, const wchar_t* iconResource, const wchar_t* tip) {
  icon_ = forms::LoadSystemSmallIcon(iconResource);
  data_ = NOTIFYICONDATAW{};
  data_.cbSize = sizeof(data_);
  data_.hIcon = icon_.Get();
  data_.hWnd = window;
  // Stops one short of the array, so the zero from the cleared record still ends a long tip.
  std::wstring_view(tip).copy(data_.szTip, std::size(data_.szTip) - 1);
  data_.uCallbackMessage = WM_TRAYNOTIFY;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
}

void TrayIcon::Add() {
  Shell_NotifyIconW(NIM_ADD, &data_);
  added_ = true;
}

void TrayIcon::Delete() {
  if (!added_) return;
  Shell_NotifyIconW(NIM_DELETE, &data_);
  added_ = false;
}

void TrayIcon::Readd() {
  if (added_) Shell_NotifyIconW(NIM_ADD, &data_);
}

}  // namespace display
