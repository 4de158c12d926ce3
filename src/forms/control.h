#pragma once
// Base of the child controls of a form: a native child window with an id,
// bounds, a font, a colour and the notices the form hands back to it. A
// control made before its form's window keeps its properties and gets its
// window when the form's is made.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/colors.h"
#include "forms/font.h"
#include "forms/handles.h"

namespace forms {

class TButton;
class TForm;

enum class TOperation { opInsert, opRemove };

class TControl {
 public:
  explicit TControl(TForm& owner);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // Makes the native window when the form has one (the form calls it for
  // each control as its window is made).
  void CreateHandle();
  HWND Handle() const { return handle_; }
  bool HandleAllocated() const { return handle_ != nullptr; }
  int Id() const { return id_; }
  TForm& Owner() const { return owner_; }

  // Bounds in the parent's client pixels. Virtual so that a control with
  // its own sizing rule (a combo box's item height) sees every change.
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  bool Visible() const;
  // Before the window exists, the window is made shown or hidden.
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  void SetFocus();
  std::wstring Text() const;
  void SetText(std::wstring_view text);

  int Dpi() const;
  void Invalidate();

  // Free notification: `observer` hears of this control's destruction.
  void FreeNotification(TControl* observer);
  void RemoveFreeNotification(TControl* observer);
  virtual void Notification(TControl* component, TOperation operation);

  // Notices the form passes on to the control that sent them.
  virtual void HandleCommand(WORD notifyCode) { (void)notifyCode; }
  virtual HBRUSH CtlColor(HDC dc);
  virtual void DrawItem(const DRAWITEMSTRUCT& item) { (void)item; }
  virtual void MeasureItem(MEASUREITEMSTRUCT& item) { (void)item; }
  // Messages to the control's own window; return a value to swallow one.
  virtual std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The form's density changed: fonts are made anew.
  virtual void DpiChanged();
  // This control as a push button, or null: Enter presses the focused one.
  // A virtual call, not a dynamic_cast: the program is built without RTTI.
  virtual TButton* AsButton() { return nullptr; }
  // Whether Alt and a letter typed while the control has the focus belong
  // to it (a hotkey box) rather than being an access key of the form.
  virtual bool TakesAltKeys() const { return false; }
  // The control begins a group: the arrow keys of a dialog move the focus
  // within a group, from one group start to the next.
  void StartGroup();

 protected:
  // Registers, once a process, the window class of a control that paints
  // itself: painted whole again on a resize, the arrow cursor, and no
  // double clicks (a second press is a press like any other, so it can
  // make a click of its own).
  static void RegisterPaintedClass(const wchar_t* className);
  // The native window's class and styles (`style` gets WS_CHILD added); it
  // is made at once when the form has its window, else with the form's.
  void SetNativeClass(const wchar_t* className, DWORD style, DWORD exStyle);
  // The native window exists: state kept until now is handed to it.
  virtual void HandleCreated() {}
  void DestroyNativeWindow();
  virtual void FontChanged();
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);

  TForm& owner_;
  HWND handle_ = nullptr;
  const wchar_t* className_ = nullptr;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  std::wstring text_;  // the text until the window exists
  int id_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TFont font_;
  TColor color_ = clWindow;
  UniqueBrush brush_;
  std::vector<TControl*> freeNotifies_;
};

}  // namespace forms
