/*
 * Ties the release of a Win32 handle to the life of a C++ object. One template holds the handle
 * and a traits type tells it which value means empty and which call frees. Ownership moves on by
 * move or Release; Reset does the freeing, for the destructor and move assignment as well. Two
 * scope guards work alike on a DC or window they don't own: one puts back a selection, the other
 * ends a paint.
 */
#pragma once
// Owners for Win32 handles: one small non-copyable type per kind.
#include <windows.h>

#include <utility>

namespace forms {

template <typename T, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(T handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Traits::Invalid()));
    return *this;
  }
  T Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  // Gives the handle up without closing it: from here the caller must free it.
  T Release() { return std::exchange(handle_, Traits::Invalid()); }
  // Closes what is held before taking the new handle, so it must not be passed the handle it
  // already holds.
  void Reset(T handle = Traits::Invalid()) {
    if (handle_ != Traits::Invalid()) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  T handle_ = Traits::Invalid();
};

template <typename T>
struct GdiObjectTraits {
  static T Invalid() { return nullptr; }
  // DeleteObject fails while the object is selected into a DC, so a ScopedSelect on it has to end
  // before its owner does.
  static void Close(T h) { DeleteObject(h); }
};
struct IconTraits {
  static HICON Invalid() { return nullptr; }
  static void Close(HICON h) { DestroyIcon(h); }
};
struct FileTraits {
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null; with null as the empty value
  // a failed open would count as a file.
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
// Kernel objects that report failure with NULL (mutexes, events).
struct KernelHandleTraits {
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
struct FindTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  // A search handle must be ended with FindClose; CloseHandle is not for it.
  static void Close(HANDLE h) { FindClose(h); }
};
struct MenuTraits {
  static HMENU Invalid() { return nullptr; }
  static void Close(HMENU h) { DestroyMenu(h); }
};
struct DcTraits {
  static HDC Invalid() { return nullptr; }
  static void Close(HDC h) { DeleteDC(h); }
};
// A view of a file mapping (MapViewOfFile).
struct MappedViewTraits {
  static const void* Invalid() { return nullptr; }
  static void Close(const void* view) { UnmapViewOfFile(view); }
};
using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueFile = UniqueHandle<HANDLE, FileTraits>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;
using UniqueFind = UniqueHandle<HANDLE, FindTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueDc = UniqueHandle<HDC, DcTraits>;
using UniqueMappedView = UniqueHandle<const void*, MappedViewTraits>;

// Selects an object into a DC for a scope and puts back what it replaced.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  // Null or HGDI_ERROR means the selection failed, so there is nothing to put back.
  ~ScopedSelect() { if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_); }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint and EndPaint around a scope: the DC to paint with while it lasts.
class ScopedPaint {
 public:
  // For use while handling WM_PAINT: BeginPaint also validates the update region, without which
  // WM_PAINT would keep coming.
  explicit ScopedPaint(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  HDC Dc() const { return paint_.hdc; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

}  // namespace forms
