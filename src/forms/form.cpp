#include "forms/form.h"

#include <algorithm>
#include <utility>

#include "forms/button.h"
#include "forms/control.h"
#include "forms/error_boundary.h"
#include "forms/thread_windows.h"

namespace forms {
namespace {

constexpr wchar_t kFormClassName[] = L"MiharukaForm";
// The message that runs a form's queued work.
constexpr UINT kQueuedWorkMessage = WM_APP + 0x3F00;
// Puts the open box or dialog back in front of this window (see HandleActivate).
constexpr UINT kModalToFrontMessage = WM_APP + 0x3F01;
constexpr wchar_t kDialogClassName[] = L"MiharukaDialog";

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

// A minimised or maximised window reports its normal bounds, which are
// what the program stores.
RECT WindowRectOf(HWND window) {
  RECT r{};
  if (IsIconic(window)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(window, &wp);
    return wp.rcNormalPosition;
  }
  GetWindowRect(window, &r);
  return r;
}

}  // namespace

TForm::TForm(TApplication& application, FormDesign design)
    : application_(application),
      design_(std::move(design)),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

TForm::~TForm() {
  // A form destroyed without DestroyHandle: its derived part is gone, so
  // the window is let go before it is destroyed and no handler runs.
  if (handle_) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
    handle_ = nullptr;
  }
}

void TForm::CreateHandle() {
  if (handle_) return;
  const wchar_t* className = !design_.className.empty() ? design_.className.c_str()
                             : design_.dialogKeys       ? kDialogClassName
                                                        : kFormClassName;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    // The room DefDlgProcW keeps its own state in.
    wc.cbWndExtra = design_.dialogKeys ? DLGWINDOWEXTRA : 0;
    wc.lpfnWndProc = &TForm::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  background_.Reset(CreateSolidBrush(ColorToRgb(design_.color)));
  const RECT& r = design_.bounds;
  CreateWindowExW(design_.exStyle, className, design_.caption.c_str(), design_.style, r.left, r.top,
                  r.right - r.left, r.bottom - r.top, design_.owner, nullptr, GetModuleHandleW(nullptr), this);
}

void TForm::DestroyHandle() {
  if (handle_) DestroyWindow(handle_);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The last message: nothing of the object runs after this one.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
    // A dialog's default procedure frees its state here.
    return self->design_.dialogKeys ? DefDlgProcW(window, message, wParam, lParam)
                                    : DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  CallGuarded(self->application_, [&] { result = self->Dispatch(message, wParam, lParam); });
  return result;
}

LRESULT TForm::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      HandleCreate();
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_SIZE:
      OnResize();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession(lParam) ? TRUE : FALSE;
    case WM_ENDSESSION:
      if (wParam) OnEndSession();
      return 0;
    case kModalToFrontMessage:
      application_.BringModalToFront();
      return 0;
    case kQueuedWorkMessage:
      RunQueued();
      return 0;
    case WM_DPICHANGED:
      HandleDpiChanged(*reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
      OnDisplayChange();
      break;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_HOTKEY:
      OnHotKey(static_cast<int>(wParam));
      return 0;
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<HWND>(wParam), *reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE
                                                                                                         : FALSE;
    case WM_ACTIVATE:
      if (HandleActivate(wParam)) return 0;
      break;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = DefaultProc(message, wParam, lParam);
      if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOZORDER)) KeepOwnedWindowsAbove();
      return result;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(handle_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, background_.Get());
      return 1;
    }
    case DM_GETDEFID:
      if (!design_.dialogKeys) break;
      return defaultButton_ && defaultButton_->Handle() ? MAKELRESULT(defaultButton_->Id(), DC_HASDEFID) : 0;
    case WM_NEXTDLGCTL:
      if (!design_.dialogKeys) break;
      NextDialogControl(wParam, lParam);
      return 0;
    case WM_COMMAND:
      // Esc, or Enter with no default button, from the dialog manager.
      if (design_.dialogKeys && lParam == 0 && HIWORD(wParam) == 0) {
        if (LOWORD(wParam) == IDCANCEL) ClickIfUsable(cancelButton_);
        if (LOWORD(wParam) == IDOK) ClickIfUsable(defaultButton_);
        return 0;
      }
      [[fallthrough]];
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      if (auto result = ReflectToControl(message, wParam, lParam)) return *result;
      break;
    default:
      if (trayMessage_ != 0 && message == trayMessage_) {
        OnTrayNotify(static_cast<UINT>(LOWORD(lParam)));
        return 0;
      }
      if (taskbarCreated_ != 0 && message == taskbarCreated_) {
        OnTaskbarCreated();
        return 0;
      }
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

void TForm::HandleCreate() {
  CallGuarded(application_, [this] { Creating(); });
  if (design_.clientSize) FitDesignClientSize();
  for (TControl* control : controls_) control->CreateHandle();
  Loaded();
  // The creation handler's own guard: an error ends it, and the window is
  // created all the same.
  CallGuarded(application_, [this] { OnCreate(); });
}

void TForm::Queue(std::function<void()> work) {
  queued_.push_back(std::move(work));
  if (handle_) PostMessageW(handle_, kQueuedWorkMessage, 0, 0);
}

void TForm::RepostQueue() {
  if (handle_ && !queued_.empty()) PostMessageW(handle_, kQueuedWorkMessage, 0, 0);
}

void TForm::RunQueued() {
  // A modal loop dispatched the message: the work waits for the loop's end
  // (TApplication::ModalClosed posts it again).
  while (!queued_.empty() && !application_.ModalOpen() && !application_.Terminated()) {
    const std::function<void()> work = std::move(queued_.front());
    queued_.erase(queued_.begin());
    // Each piece in its own guard: an error in one leaves the next queued.
    CallGuarded(application_, work);
  }
}

void TForm::FitDesignClientSize() {
  // Designed as a client size at 96 dpi: grown to the window's density and
  // its frame; it is centred when first shown.
  const RECT& r = design_.bounds;
  RECT client{0, 0, Scale(r.right - r.left), Scale(r.bottom - r.top)};
  AdjustWindowRectExForDpi(&client, design_.style, FALSE, design_.exStyle, static_cast<UINT>(Dpi()));
  SetWindowPos(handle_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void TForm::KeepOwnedWindowsAbove() {
  // Windows keeps an owned window above its owner; Wine does not always
  // when the owner is raised (maximised, activated), and an owned dialog
  // would then vanish behind an always-on-top display window. So the
  // owner lifts its owned windows into its own band, above itself. Lifting
  // one can raise the owner again (an owned window that answers by raising
  // its owner): that nested call is left out, or the two would take turns
  // without end.
  if (liftingOwned_ || !IsWindowVisible(handle_)) return;
  struct Lifting {
    bool& flag;
    explicit Lifting(bool& f) : flag(f) { flag = true; }
    ~Lifting() { flag = false; }
  } lifting(liftingOwned_);
  const bool topmost = (GetWindowLongPtrW(handle_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  std::vector<HWND> owned;
  // This thread's windows only: lifting another thread's window would wait
  // for that thread, from inside this window's own message.
  for (HWND w : ThreadWindows()) {
    if (GetWindow(w, GW_OWNER) == handle_ && IsWindowVisible(w)) owned.push_back(w);
  }
  // Lowest first, so that each goes above the one lifted before it and
  // their own order stays.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    SetWindowPos(*it, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TForm::HandleDpiChanged(const RECT& suggested) {
  OnDpiChanged();
  for (TControl* control : controls_) control->DpiChanged();
  SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm::HandleActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
    return false;
  }
  // Activated while disabled under one of our boxes or dialogs: the box is
  // put back in front, as Windows does for the owner of a modal box. Under
  // Wine the shell's answer to a tray press (the icon's owner made the
  // foreground window, from another process) can arrive just after a box
  // that press opened, which then would hear no key and no click. Posted:
  // activation does not change inside its own notification.
  if (!IsWindowEnabled(handle_)) {
    PostMessageW(handle_, kModalToFrontMessage, 0, 0);
    return true;
  }
  // The first activation puts the focus on the default button (so that
  // Enter is OK at once), or on the first control in the tab order; later
  // ones give it back to the control that had it.
  HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : nullptr;
  if (!target && defaultButton_ && defaultButton_->Visible() && defaultButton_->Enabled()) {
    target = defaultButton_->Handle();
  }
  if (!target) target = GetNextDlgTabItem(handle_, nullptr, FALSE);
  // Activated by Show: the focus goes in once the window is painted.
  if (pendingFocus_) {
    *pendingFocus_ = target;
    return true;
  }
  if (target) ::SetFocus(target);
  return true;
}

std::optional<LRESULT> TForm::ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (TControl* control = ControlByHandle(reinterpret_cast<HWND>(lParam))) {
        control->HandleCommand(HIWORD(wParam));
        return 0;
      }
      return std::nullopt;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TControl* control = ControlById(static_cast<int>(item->CtlID))) {
        control->DrawItem(*item);
        return TRUE;
      }
      return std::nullopt;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (TControl* control = ControlById(static_cast<int>(item->CtlID))) {
        control->MeasureItem(*item);
        return TRUE;
      }
      return std::nullopt;
    }
    default:  // WM_CTLCOLOR*
      if (TControl* control = ControlByHandle(reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(control->CtlColor(reinterpret_cast<HDC>(wParam)));
      }
      return std::nullopt;
  }
}

void TForm::Show() {
  if (!handle_) return;
  if (design_.clientSize && !shownOnce_) {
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
  const bool shownBefore = IsWindowVisible(handle_) != FALSE;
  // A Show inside this one's ShowWindow or SetForegroundWindow (a handler
  // of the activation showing the form again) has a pending focus of its
  // own, and gives this one's back when it is done.
  const std::optional<HWND> outerFocus = std::exchange(pendingFocus_, std::optional<HWND>(nullptr));
  ShowWindow(handle_, IsIconic(handle_) ? SW_RESTORE : SW_SHOW);
  // Showing a hidden window already puts it on top: only one shown before
  // is raised, so that a tray press moves the window (and everything it
  // owns) in the stacking order once, not twice.
  if (shownBefore) BringWindowToTop(handle_);
  SetForegroundWindow(handle_);
  const HWND focus = std::exchange(pendingFocus_, outerFocus).value_or(nullptr);
  // Painted, and the picture handed to the screen, before the focus goes
  // in: a box taking the focus sets up its caret and input context, a few
  // milliseconds the user would otherwise wait to see the window. Wine puts
  // a window's pixels on the X screen when its thread waits; the wait here
  // is that moment, and returns at once. Keys pressed meanwhile are still
  // queued, and reach the focus set here.
  UpdateWindow(handle_);
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
  if (focus && GetActiveWindow() == handle_ && IsWindow(focus)) ::SetFocus(focus);
}

void TForm::Hide() {
  if (!Visible()) return;
  // An error in the hide handler is shown, and the window is hidden all the same.
  CallGuarded(application_, [this] { OnHide(); });
  ShowWindow(handle_, SW_HIDE);
}

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  OnClose(action);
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
  // The bounds it has already (the stored ones, applied again before each
  // show): nothing to move, size or repaint.
  RECT r{};
  if (!IsIconic(handle_) && !IsZoomed(handle_) && GetWindowRect(handle_, &r) && r.left == left && r.top == top &&
      r.right - r.left == width && r.bottom - r.top == height) {
    return;
  }
  SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TForm::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TForm::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TForm::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
int TForm::Left() const { return WindowRectOf(handle_).left; }
int TForm::Top() const { return WindowRectOf(handle_).top; }
int TForm::Width() const {
  const RECT r = WindowRectOf(handle_);
  return r.right - r.left;
}
int TForm::Height() const {
  const RECT r = WindowRectOf(handle_);
  return r.bottom - r.top;
}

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
  if (design_.dialogKeys) return DialogMessage(message);
  if (message.message != WM_KEYDOWN) return false;
  // The key goes to the focused window, which is the message's.
  if (const TControl* target = ControlByHandle(message.hwnd); target && target->WantsKey(message.wParam)) return false;
  switch (message.wParam) {
    case VK_ESCAPE:
      if (!NoModifiers() || DroppedComboHasFocus()) return false;
      return ClickIfUsable(cancelButton_);
    case VK_RETURN: {
      if (!NoModifiers() || DroppedComboHasFocus()) return false;
      TControl* focused = ControlByHandle(GetFocus());
      if (TButton* button = focused ? focused->AsButton() : nullptr) {
        button->Click();
        return true;
      }
      return ClickIfUsable(defaultButton_);
    }
    case VK_TAB: {
      if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || DroppedComboHasFocus()) return false;
      HWND next = GetNextDlgTabItem(handle_, GetFocus(), GetKeyState(VK_SHIFT) < 0);
      if (next) ::SetFocus(next);
      return true;
    }
    default:
      return false;
  }
}

LRESULT TForm::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return design_.dialogKeys ? DefDlgProcW(handle_, message, wParam, lParam)
                            : DefWindowProcW(handle_, message, wParam, lParam);
}

bool TForm::DialogMessage(const MSG& message) {
  // Alt and a letter in a box that takes such keys (the hotkey box) is a
  // key typed there, not an access key.
  TControl* target = ControlByHandle(message.hwnd);
  if (message.message == WM_SYSCHAR && target && target->TakesAltKeys()) return false;
  MSG copy = message;
  return IsDialogMessageW(handle_, &copy) != FALSE;
}

void TForm::NextDialogControl(WPARAM wParam, LPARAM lParam) {
  HWND target = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
  if (!target) return;
  // A box's whole text is selected as the focus reaches it.
  if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
  ::SetFocus(target);
  ShowDefaultBorder(GetFocus());
}

void TForm::ControlFocused(TControl& control) {
  if (design_.dialogKeys) ShowDefaultBorder(control.Handle());
}

void TForm::ShowDefaultBorder(HWND focus) {
  TControl* focused = ControlByHandle(focus);
  TButton* bordered = focused && focused->AsButton() ? focused->AsButton() : defaultButton_;
  for (TControl* control : controls_) {
    TButton* button = control->AsButton();
    if (!button || !button->Handle()) continue;
    const DWORD type = (button == bordered) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((GetWindowLongPtrW(button->Handle(), GWL_STYLE) & BS_TYPEMASK) != type) {
      SendMessageW(button->Handle(), BM_SETSTYLE, type, TRUE);
    }
  }
}

bool TForm::ClickIfUsable(TButton* button) {
  if (!button || !button->Visible() || !button->Enabled()) return false;
  button->Click();
  return true;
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
