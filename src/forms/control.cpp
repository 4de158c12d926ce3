/*
 * Ties a control object to a native child window that may be created later than the object. Until
 * then text, bounds and style wait in fields; CreateHandle uses them once both a class name and
 * the owner's window exist. From then on SubclassProc offers the window's messages to
 * HandleOwnMessage and passes on those it leaves unanswered. WM_NCDESTROY clears the handle and
 * ends the link. Controls that refer to one another learn of a destruction through the
 * free-notification lists.
 */
#include "forms/control.h"

#include <algorithm>

#include "forms/common_controls.h"
#include "forms/error_boundary.h"
#include "forms/form.h"

namespace forms {

TControl::TControl(TForm& owner) : owner_(owner), id_(owner.RegisterControl(this)) {
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // Observers drop their references before this control goes.
  const auto observers = freeNotifies_;
  // Walks a copy, because a Notification override may call RemoveFreeNotification on this control
  // and change the list.
  for (TControl* observer : observers) {
    observer->RemoveFreeNotification(this);
    observer->Notification(this, TOperation::opRemove);
  }
  // This control may be an observer too; left in another control's list, it would be notified
  // after its destruction.
  for (TControl* observed : owner_.Controls()) {
    if (observed != this) observed->RemoveFreeNotification(this);
  }
  // The derived parts are already gone, so messages sent while the window is destroyed reach
  // TControl's own HandleOwnMessage, not an override.
  DestroyNativeWindow();
  owner_.UnregisterControl(this);
}

// A class already registered is left as it is, so the first call's extraStyle stands.
// DefWindowProcW suffices because the control's behaviour comes in through SubclassProc.
void TControl::RegisterPaintedClass(const wchar_t* className, UINT extraStyle) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return;
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | extraStyle;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
}

void TControl::SetNativeClass(const wchar_t* className, DWORD style, DWORD exStyle) {
  className_ = className;
  style_ = style | WS_CHILD;
  exStyle_ = exStyle;
  // When this runs inside a constructor, HandleCreated resolves to the class being constructed,
  // not to an override further down.
  if (owner_.Handle()) CreateHandle();
}

void TControl::CreateHandle() {
  if (handle_ || !className_ || !owner_.Handle()) return;
  HWND window = CreateWindowExW(exStyle_, className_, text_.c_str(), style_, left_, top_, width_, height_,
                                owner_.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) return;
  // The window holds the text from here on. The subclass is attached only after creation, so
  // WM_CREATE does not reach HandleOwnMessage; set-up belongs in HandleCreated, which runs with
  // the font already sent.
  handle_ = window;
  text_.clear();
  SetSubclass(handle_, &TControl::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle(Dpi())), FALSE);
  HandleCreated();
}

void TControl::DestroyNativeWindow() {
  if (handle_) DestroyWindow(handle_);  // WM_NCDESTROY lets the object go
}

LRESULT CALLBACK TControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
  auto* self = reinterpret_cast<TControl*>(data);
  if (message == WM_NCDESTROY) {
    // The control's last message: the object is let go and nothing of it
    // runs after this one.
    RemoveSubclass(window, &TControl::SubclassProc, 1);
    self->handle_ = nullptr;
    return DefaultSubclassProc(window, message, wParam, lParam);
  }
  std::optional<LRESULT> result;
  // If CallGuarded returns false, the message is answered with 0 and default handling is skipped.
  // Past this call only locals are read, not the object.
  if (!CallGuarded(self->owner_.Application(), [&] {
        if (message == WM_SETFOCUS) self->owner_.ControlFocused(*self);
        result = self->HandleOwnMessage(message, wParam, lParam);
      })) {
    return 0;
  }
  return result ? *result : DefaultSubclassProc(window, message, wParam, lParam);
}

std::optional<LRESULT> TControl::HandleOwnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

LRESULT TControl::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultSubclassProc(handle_, message, wParam, lParam);
}

// The fields are kept up to date even while a window exists, since the single-value setters take
// their three unchanged values from them. Those setters also pass through this virtual, so
// overrides see their changes.
void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_) SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
void TControl::SetLeft(int left) { SetBounds(left, top_, width_, height_); }
void TControl::SetTop(int top) { SetBounds(left_, top, width_, height_); }
void TControl::SetWidth(int width) { SetBounds(left_, top_, width, height_); }
void TControl::SetHeight(int height) { SetBounds(left_, top_, width_, height); }

void TControl::SetColor(TColor color) {
  if (color == color_ && brush_) return;
  color_ = color;
  // CtlColor makes the new brush when the window next asks for its colours; the control keeps
  // ownership of it.
  brush_.Reset();
  Invalidate();
}

HBRUSH TControl::CtlColor(HDC dc) {
  if (!brush_) brush_.Reset(CreateSolidBrush(ColorToRgb(color_)));
  SetTextColor(dc, ColorToRgb(font_.Color()));
  SetBkColor(dc, ColorToRgb(color_));
  return brush_.Get();
}

// Reads the control's own style bit, unlike IsWindowVisible, so a control on a hidden form still
// counts as visible.
bool TControl::Visible() const { return handle_ && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE); }
void TControl::SetVisible(bool visible) {
  if (handle_) {
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  } else if (visible) {
    style_ |= WS_VISIBLE;
  } else {
    style_ &= ~static_cast<DWORD>(WS_VISIBLE);
  }
}

void TControl::StartGroup() {
  style_ |= WS_GROUP;
  if (handle_) SetWindowLongPtrW(handle_, GWL_STYLE, GetWindowLongPtrW(handle_, GWL_STYLE) | WS_GROUP);
}

bool TControl::Enabled() const { return handle_ && IsWindowEnabled(handle_); }
void TControl::SetEnabled(bool enabled) { if (handle_) EnableWindow(handle_, enabled); }
void TControl::SetFocus() { if (handle_) ::SetFocus(handle_); }

std::wstring TControl::Text() const {
  if (!handle_) return text_;
  // One extra place for the terminator: for "OK" the buffer has 3 characters, GetWindowTextW
  // returns 2 and the text is cut to 2.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
  const int length = GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

void TControl::SetText(std::wstring_view text) {
  if (handle_) {
    SetWindowTextW(handle_, std::wstring(text).c_str());
  } else {
    text_.assign(text);
  }
}

int TControl::Dpi() const { return owner_.Dpi(); }

void TControl::Invalidate() { if (handle_) InvalidateRect(handle_, nullptr, TRUE); }

void TControl::FreeNotification(TControl* observer) {
  // Null and repeated observers are ignored, so each is notified once.
  if (observer && std::find(freeNotifies_.begin(), freeNotifies_.end(), observer) == freeNotifies_.end()) {
    freeNotifies_.push_back(observer);
  }
}

void TControl::RemoveFreeNotification(TControl* observer) {
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), observer), freeNotifies_.end());
}

void TControl::Notification(TControl*, TOperation) {}

void TControl::FontChanged() {
  // Without a window nothing is lost, as CreateHandle sends the current font.
  if (handle_) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle(Dpi())), TRUE);
    Invalidate();
  }
}

// FontChanged asks for the font handle at the current Dpi, so it serves here as well.
void TControl::DpiChanged() { FontChanged(); }

}  // namespace forms
