#pragma once
// A top-level window of the program: the object comes first, its native
// window second. The window's class procedure is the form's own: the object
// travels in lpCreateParams, is bound at WM_NCCREATE and let go at
// WM_NCDESTROY, so every message from WM_NCCREATE on reaches the object,
// and none after the window is gone. Messages are handed to small typed
// handlers; whatever a handler throws stops at the window procedure and is
// shown in the application's error box.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/colors.h"
#include "forms/handles.h"

namespace forms {

class TControl;
class TButton;

enum class TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

struct FormDesign {
  std::wstring caption;
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD exStyle = 0;
  RECT bounds{};            // outer bounds in screen pixels
  bool clientSize = false;  // bounds give the client size at 96 dpi, centred at the first show
  TColor color = clBtnFace;
  // An owned window stays above its owner (also an always-on-top one) and
  // has no taskbar button of its own.
  HWND owner = nullptr;
  // The window class's name, for a window other programs look for by its
  // class; empty: the class all forms share.
  std::wstring className;
  // The system's dialog keys (IsDialogMessageW): Tab and Shift+Tab, the
  // arrow keys within a group, access keys, Enter for the focused or else
  // the default push button, Esc for the cancel button; the default
  // button's border follows the focus. The window is then a dialog of a
  // private class: what the form does not handle goes to DefDlgProcW.
  bool dialogKeys = false;
};

class TForm {
 public:
  // Only the object: CreateHandle makes the window once the derived form's
  // members are complete.
  TForm(TApplication& application, FormDesign design);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Makes the native window. Inside, WM_CREATE makes the controls' windows
  // in their order (also the tab order), calls Loaded and then OnCreate.
  void CreateHandle();
  // Destroys the native window and its controls' windows while the object
  // is whole; the object can be deleted afterwards.
  void DestroyHandle();

  HWND Handle() const { return handle_; }
  TApplication& Application() const { return application_; }

  void Show();
  void Hide();
  void Close();
  bool Visible() const;

  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  int Dpi() const;
  // A length designed at 96 dpi, on this window's screen.
  int Scale(int designPixels) const { return MulDiv(designPixels, Dpi(), 96); }

  void SetDefaultButton(TButton* button) { defaultButton_ = button; }
  void SetCancelButton(TButton* button) { cancelButton_ = button; }
  // Enter, Esc and Tab as in a dialog (with dialogKeys, every dialog key);
  // true when the message was used. The message loop calls it with each
  // message for this window or its controls, inside its own error boundary.
  bool DialogKey(const MSG& message);
  // A control of this form took the focus.
  void ControlFocused(TControl& control);

  // Runs `work` from the message loop, once the message being handled and
  // the work queued before it are done, inside the form's error boundary.
  // While a box or dialog of the program is open it waits for it to close;
  // once the program is ending it is dropped.
  void Queue(std::function<void()> work);
  // Posts the queued work's message again (a modal loop took it).
  void RepostQueue();

  // Bookkeeping of the child controls (by their window id).
  int RegisterControl(TControl* control);
  void UnregisterControl(TControl* control);
  const std::vector<TControl*>& Controls() const { return controls_; }

 protected:
  // The typed handlers. Each runs inside the window procedure's error
  // boundary.

  // The form's window exists, its controls' windows not yet: what must be
  // there as early as possible and needs only the form's handle (the
  // program's tray icon) is made here. An error is shown and the creation
  // goes on.
  virtual void Creating() {}
  // The controls' windows exist: design properties that need a window (a
  // density to scale with, a list to fill) are applied here.
  virtual void Loaded() {}
  // The form's creation handler. An error ends it and the window is still
  // created.
  virtual void OnCreate() {}
  virtual void OnGetMinMaxInfo(MINMAXINFO& info) { (void)info; }
  virtual void OnResize() {}
  // Asked before the form closes; caNone keeps it open.
  virtual void OnClose(TCloseAction& action) { (void)action; }
  // Runs before the window is hidden.
  virtual void OnHide() {}
  // The window has its new density; fonts and bounds follow after this.
  virtual void OnDpiChanged() {}
  // The screens may have changed: monitors, resolution, work areas or the
  // system's settings (WM_DISPLAYCHANGE, WM_SETTINGCHANGE; hidden windows
  // hear them too).
  virtual void OnDisplayChange() {}
  virtual void OnInitMenuPopup(HMENU menu) { (void)menu; }
  // The tray icon's callback (see ListenForTray): the mouse message.
  virtual void OnTrayNotify(UINT mouseMessage) { (void)mouseMessage; }
  // The shell (re)started and lost its tray icons.
  virtual void OnTaskbarCreated() {}
  virtual void OnHotKey(int id) { (void)id; }
  // Data sent by another process; true when it was taken.
  virtual bool OnCopyData(HWND sender, const COPYDATASTRUCT& data) {
    (void)sender;
    (void)data;
    return false;
  }
  // Windows asks whether the session may end (WM_QUERYENDSESSION; `flags`:
  // its ENDSESSION_* bits); false holds the ending back.
  virtual bool OnQueryEndSession(LPARAM flags) {
    (void)flags;
    return true;
  }
  // Windows ends the session (WM_ENDSESSION, ending): the process may be
  // ended as soon as this returns.
  virtual void OnEndSession() {}
  // The window is being destroyed; its controls still exist.
  virtual void OnDestroy() {}

  // The message the tray icon calls back with.
  void ListenForTray(UINT message) { trayMessage_ = message; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleCreate();
  void RunQueued();
  void HandleDpiChanged(const RECT& suggested);
  bool HandleActivate(WPARAM wParam);
  // WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM and WM_MEASUREITEM go to the
  // control they are about.
  std::optional<LRESULT> ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam);
  void FitDesignClientSize();
  void KeepOwnedWindowsAbove();
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
  bool DialogMessage(const MSG& message);
  // WM_NEXTDLGCTL: the focus to `wParam` (lParam set) or to the next or
  // previous tab stop.
  void NextDialogControl(WPARAM wParam, LPARAM lParam);
  // The focused push button shows the default border, else the default
  // button does.
  void ShowDefaultBorder(HWND focus);
  bool ClickIfUsable(TButton* button);
  TControl* ControlById(int id) const;
  TControl* ControlByHandle(HWND window) const;

  TApplication& application_;
  FormDesign design_;
  HWND handle_ = nullptr;
  UniqueBrush background_;
  std::vector<TControl*> controls_;
  int nextId_ = 100;
  TButton* defaultButton_ = nullptr;
  TButton* cancelButton_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool shownOnce_ = false;
  // Set while Show runs: the focus its activation would set (none yet:
  // nullptr), set after the paint.
  std::optional<HWND> pendingFocus_;
  bool liftingOwned_ = false;
  UINT trayMessage_ = 0;
  UINT taskbarCreated_ = 0;
  std::vector<std::function<void()>> queued_;
};

}  // namespace forms
