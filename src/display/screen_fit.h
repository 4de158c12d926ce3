#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/window_geometry.h"
#include "forms/monitors.h"

namespace display {

using forms::ReadScreenLayout;
using forms::ScreenLayout;

// The bounds to give the display window for the geometry stored in set.ini
// (Size/X, Size/Y, Pos/X, Pos/Y, any int32 values): a window that would lie
// wholly outside every monitor (one since unplugged) is moved onto the
// nearest monitor's work area, keeping its size; one only partly off screen
// is left as it is. The size comes back as stored.
//
// The layout is read at the first fit and kept until Forget (asking for it
// takes more than half a millisecond, at each tray press). The window
// forgets it when the display changes: a monitor added or removed, another
// resolution or density, a work area moved (WM_DISPLAYCHANGE,
// WM_SETTINGCHANGE, WM_DPICHANGED).
class ScreenFit {
 public:
  explicit ScreenFit(std::function<ScreenLayout()> read = ReadScreenLayout) : read_(std::move(read)) {}
  core::WindowBounds Fit(int width, int height, int left, int top);
  void Forget() { layout_.reset(); }

 private:
  std::function<ScreenLayout()> read_;
  std::optional<ScreenLayout> layout_;
};

}  // namespace display
