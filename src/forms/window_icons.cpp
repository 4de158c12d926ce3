#include "forms/window_icons.h"

namespace forms {
namespace {

HICON LoadForDpi(const wchar_t* resource, int systemMetric, int dpi) {
  const int size = GetSystemMetricsForDpi(systemMetric, static_cast<UINT>(dpi));
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), resource, IMAGE_ICON, size, size, 0));
}

}  // namespace

void TWindowIcons::Load(HWND window, int dpi) {
  UniqueIcon big(LoadForDpi(resource_, SM_CXICON, dpi));
  UniqueIcon small(LoadForDpi(resource_, SM_CXSMICON, dpi));
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  big_ = std::move(big);
  small_ = std::move(small);
}

UniqueIcon LoadSystemSmallIcon(const wchar_t* resource) {
  // The small icon size at the system's density, as LoadIconMetric(LIM_SMALL)
  // takes it; the resource has an image of each usual size. Not
  // LoadIconMetric itself: it is the common controls', which the tray icon
  // comes before.
  return UniqueIcon(LoadForDpi(resource, SM_CXSMICON, static_cast<int>(GetDpiForSystem())));
}

}  // namespace forms
