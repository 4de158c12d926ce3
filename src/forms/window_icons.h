#pragma once
// Icons made from an icon resource of the program for the size they are
// shown at: a window's title-bar and Alt+Tab pair at the window's density,
// and the notification area's at the system's.
#include <windows.h>

#include "forms/handles.h"

namespace forms {

// A window's WM_SETICON pair, owned here. Load again when the window's
// density changes; the old pair goes only once the window holds the new.
class TWindowIcons {
 public:
  // `resource`: a name or a MAKEINTRESOURCEW id of the program's own.
  explicit TWindowIcons(const wchar_t* resource) : resource_(resource) {}
  void Load(HWND window, int dpi);

 private:
  const wchar_t* resource_;
  UniqueIcon big_;
  UniqueIcon small_;
};

// The resource's icon at the small size of the system's density, as the
// notification area shows it (whatever the density of any window).
UniqueIcon LoadSystemSmallIcon(const wchar_t* resource);

}  // namespace forms
