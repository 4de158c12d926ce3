// A window's pixels as it paints itself (WM_PRINTCLIENT) or as the screen
// shows it, in a 32-bit DIB of the test's own, read back row after row from
// the top (0x00RRGGBB).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "forms/handles.h"

namespace testing_pixels {

struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> bgr;
  std::uint32_t Raw(int x, int y) const {
    return bgr[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  COLORREF At(int x, int y) const {
    const std::uint32_t p = Raw(x, y);
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
  }
};

// The pixels of `window`'s client area: as it paints itself on WM_PRINTCLIENT,
// or, `onScreen`, as the screen shows it now, what its paints so far left.
inline WindowPixels Capture(HWND window, bool onScreen = false) {
  RECT client{};
  GetClientRect(window, &client);
  WindowPixels pixels{client.right, client.bottom, {}};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  forms::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  {
    forms::ScopedSelect select(dc.Get(), bitmap.Get());
    if (onScreen) {
      const HDC screen = GetDC(window);
      BitBlt(dc.Get(), 0, 0, pixels.width, pixels.height, screen, 0, 0, SRCCOPY);
      ReleaseDC(window, screen);
    } else {
      SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
    }
    GdiFlush();
  }
  const auto* data = static_cast<const std::uint32_t*>(bits);
  pixels.bgr.assign(data, data + static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
  return pixels;
}

// How many pixels two pictures of one size differ in (every pixel of both
// when their sizes differ).
inline std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t count = a.size() == b.size() ? 0 : a.size() + b.size();
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count;
}

}  // namespace testing_pixels
