#pragma once
// A top-level window of the program: its native window, its controls, and
// the events the program's windows handle (close, hide, resize).
#include <windows.h>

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
  RECT bounds{};          // outer bounds in screen pixels
  bool clientSize = false;  // bounds give the client size at 96 dpi, centred later
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  TColor color = clBtnFace;
};

class TForm {
 public:
  // The native window exists once the base is constructed, so member
  // controls of a derived form can be built on it.
  TForm(TApplication& application, const FormDesign& design);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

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
  // Enter, Esc and Tab as in a dialog; true when the key was used.
  bool DialogKey(const MSG& message);

  // Runs a handler; an error that escapes it is shown in the error box.
  template <typename F>
  auto Guarded(F&& handler) -> decltype(handler()) {
    try {
      return handler();
    } catch (...) {
      application_.ShowException(std::current_exception());
    }
    return decltype(handler())();
  }

  // Bookkeeping of the child controls (by their window id).
  int RegisterControl(TControl* control);
  void UnregisterControl(TControl* control);
  const std::vector<TControl*>& Controls() const { return controls_; }

 protected:
  // The derived form's members are complete: its handlers may run now.
  void MarkReady() { ready_ = true; }

  virtual void DoClose(TCloseAction& action) { (void)action; }
  virtual void DoHide() {}
  virtual void DoResize() {}
  // Messages the derived window wants first; nullopt passes them on.
  virtual std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void CreateHandle(const FormDesign& design);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  TControl* ControlById(int id) const;
  TControl* ControlByHandle(HWND window) const;

  TApplication& application_;
  HWND handle_ = nullptr;
  UniqueBrush background_;
  std::vector<TControl*> controls_;
  int nextId_ = 100;
  TButton* defaultButton_ = nullptr;
  TButton* cancelButton_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool centreOnFirstShow_ = false;
  bool shownOnce_ = false;
  bool ready_ = false;
};

}  // namespace forms
