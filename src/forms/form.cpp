#include "forms/form.h"

#include <algorithm>

#include "forms/button.h"
#include "forms/control.h"

namespace forms {
namespace {

constexpr wchar_t kFormClassName[] = L"MiharukaForm";

void RegisterFormClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kFormClassName, &wc)) return;
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;  // replaced per window below
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kFormClassName;
  RegisterClassExW(&wc);
}

bool NoModifiers() {
  return GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// A drop-down list that is open takes Enter and Esc itself (to pick or to
// close the list); the form must not act on them then.
bool DroppedComboHasFocus() {
  HWND focus = GetFocus();
  for (HWND w = focus; w; w = GetParent(w)) {
    wchar_t className[32] = {};
    GetClassNameW(w, className, static_cast<int>(std::size(className)));
    if (lstrcmpiW(className, L"ComboBox") == 0) return SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (lstrcmpiW(className, L"ComboLBox") == 0) return true;
  }
  return false;
}

}  // namespace

TForm::TForm(TApplication& application, const FormDesign& design) : application_(application) {
  CreateHandle(design);
}

TForm::~TForm() {
  if (handle_) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

void TForm::CreateHandle(const FormDesign& design) {
  RegisterFormClass();
  background_.Reset(CreateSolidBrush(ColorToRgb(design.color)));
  RECT r = design.bounds;
  handle_ = CreateWindowExW(design.exStyle, kFormClassName, design.caption.c_str(), design.style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (!handle_) return;
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm::WindowProc));
  if (design.bigIcon) SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(design.bigIcon));
  if (design.smallIcon) SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(design.smallIcon));
  if (design.clientSize) {
    // Designed as a client size at 96 dpi: grow it to the window's density
    // and its frame, and centre it when it is first shown.
    RECT client{0, 0, Scale(r.right - r.left), Scale(r.bottom - r.top)};
    AdjustWindowRectExForDpi(&client, design.style, FALSE, design.exStyle, static_cast<UINT>(Dpi()));
    SetWindowPos(handle_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    centreOnFirstShow_ = true;
  }
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->Dispatch(message, wParam, lParam);
}

LRESULT TForm::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!ready_) return DefWindowProcW(handle_, message, wParam, lParam);
  if (auto result = Guarded([&] { return HandleMessage(message, wParam, lParam); })) return *result;
  switch (message) {
    case WM_CLOSE:
      Guarded([&] { Close(); });
      return 0;
    case WM_SIZE:
      Guarded([&] { DoResize(); });
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      for (TControl* control : controls_) control->DpiChanged();
      SetWindowPos(handle_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
      } else {
        // The first activation puts the focus on the first control in the
        // tab order; later ones give it back to the control that had it.
        HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : GetNextDlgTabItem(handle_, nullptr, FALSE);
        if (target) SetFocus(target);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (lParam) {
        if (TControl* control = ControlByHandle(reinterpret_cast<HWND>(lParam))) {
          Guarded([&] { control->HandleCommand(HIWORD(wParam)); });
          return 0;
        }
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      if (TControl* control = ControlByHandle(reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(control->CtlColor(reinterpret_cast<HDC>(wParam)));
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TControl* control = ControlById(static_cast<int>(item->CtlID))) {
        Guarded([&] { control->DrawItem(*item); });
        return TRUE;
      }
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (TControl* control = ControlById(static_cast<int>(item->CtlID))) {
        Guarded([&] { control->MeasureItem(*item); });
        return TRUE;
      }
      break;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(handle_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, background_.Get());
      return 1;
    }
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

std::optional<LRESULT> TForm::HandleMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

void TForm::Show() {
  if (!handle_) return;
  if (centreOnFirstShow_ && !shownOnce_) {
    RECT r;
    GetWindowRect(handle_, &r);
    MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromWindow(handle_, MONITOR_DEFAULTTOPRIMARY), &mi);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    SetWindowPos(handle_, nullptr, mi.rcMonitor.left + (mi.rcMonitor.right - mi.rcMonitor.left - w) / 2,
                 mi.rcMonitor.top + (mi.rcMonitor.bottom - mi.rcMonitor.top - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  shownOnce_ = true;
  ShowWindow(handle_, IsIconic(handle_) ? SW_RESTORE : SW_SHOW);
  BringWindowToTop(handle_);
  SetForegroundWindow(handle_);
}

void TForm::Hide() {
  if (!Visible()) return;
  // An error in the hide handler is shown, and the window is hidden all the same.
  Guarded([&] { DoHide(); });
  ShowWindow(handle_, SW_HIDE);
}

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  if (action == TCloseAction::caNone) return;
  if (application_.MainForm() == this) {
    application_.Terminate();
  } else if (action == TCloseAction::caMinimize) {
    ShowWindow(handle_, SW_MINIMIZE);
  } else {
    Hide();
  }
}

bool TForm::Visible() const { return handle_ && IsWindowVisible(handle_); }

void TForm::SetBounds(int left, int top, int width, int height) {
  if (!handle_) return;
  SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
RECT WindowRectOf(HWND window) {
  RECT r{};
  if (IsIconic(window) || IsZoomed(window)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(window, &wp);
    if (IsIconic(window)) return wp.rcNormalPosition;
  }
  GetWindowRect(window, &r);
  return r;
}
}  // namespace

void TForm::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TForm::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TForm::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TForm::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
int TForm::Left() const { return WindowRectOf(handle_).left; }
int TForm::Top() const { return WindowRectOf(handle_).top; }
int TForm::Width() const { const RECT r = WindowRectOf(handle_); return r.right - r.left; }
int TForm::Height() const { const RECT r = WindowRectOf(handle_); return r.bottom - r.top; }

int TForm::ClientWidth() const {
  RECT r{};
  GetClientRect(handle_, &r);
  return r.right;
}

int TForm::ClientHeight() const {
  RECT r{};
  GetClientRect(handle_, &r);
  return r.bottom;
}

int TForm::Dpi() const {
  const UINT dpi = handle_ ? GetDpiForWindow(handle_) : 0;
  return dpi ? static_cast<int>(dpi) : 96;
}

bool TForm::DialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  switch (message.wParam) {
    case VK_ESCAPE:
      if (!NoModifiers() || DroppedComboHasFocus()) return false;
      // Keys reach here from the message loop, outside any window procedure:
      // an error of the click handler is shown here, as for a mouse click.
      if (cancelButton_ && cancelButton_->Visible() && cancelButton_->Enabled()) {
        Guarded([&] { cancelButton_->Click(); });
        return true;
      }
      return false;
    case VK_RETURN: {
      if (!NoModifiers() || DroppedComboHasFocus()) return false;
      TControl* focused = ControlByHandle(GetFocus());
      if (auto* button = dynamic_cast<TButton*>(focused)) {
        Guarded([&] { button->Click(); });
        return true;
      }
      if (defaultButton_ && defaultButton_->Visible() && defaultButton_->Enabled()) {
        Guarded([&] { defaultButton_->Click(); });
        return true;
      }
      return false;
    }
    case VK_TAB: {
      if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || DroppedComboHasFocus()) return false;
      HWND next = GetNextDlgTabItem(handle_, GetFocus(), GetKeyState(VK_SHIFT) < 0);
      if (next) SetFocus(next);
      return true;
    }
    default:
      return false;
  }
}

int TForm::RegisterControl(TControl* control) {
  controls_.push_back(control);
  return nextId_++;
}

void TForm::UnregisterControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TControl* TForm::ControlById(int id) const {
  for (TControl* control : controls_) {
    if (control->Id() == id) return control;
  }
  return nullptr;
}

TControl* TForm::ControlByHandle(HWND window) const {
  if (!window) return nullptr;
  for (TControl* control : controls_) {
    if (control->Handle() == window) return control;
  }
  return nullptr;
}

}  // namespace forms
