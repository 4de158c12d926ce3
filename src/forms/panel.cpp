#include "forms/panel.h"

#include <windowsx.h>

namespace forms {
namespace {

constexpr wchar_t kPanelClassName[] = L"MiharukaPanel";

void RegisterPanelClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kPanelClassName, &wc)) return;
  wc.cbSize = sizeof(wc);
  // No CS_DBLCLKS: the second press of a double click is a press like any
  // other, so it can make a click of its own.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPanelClassName;
  RegisterClassExW(&wc);
}

class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  HDC Dc() const { return paint_.hdc; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

}  // namespace

TPanel::TPanel(TForm& owner, std::wstring_view caption) : TControl(owner) {
  RegisterPanelClass();
  SetColor(clBtnFace);
  // WS_EX_CLIENTEDGE is the single sunken border; no bevel is drawn inside it.
  SetText(caption);
  SetNativeClass(kPanelClassName, WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE);
}

void TPanel::Click() {
  if (OnClick) OnClick();
}

std::optional<LRESULT> TPanel::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT: {
      ScopedPaint paint(Handle());
      Paint(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_GETFONT:
      // Answered as the system's controls do, for whoever asks what the
      // panel's text is drawn with.
      return reinterpret_cast<LRESULT>(Font().Handle(Dpi()));
    case WM_SETTEXT: {
      const LRESULT result = CallDefault(message, wParam, lParam);
      Invalidate();
      return result;
    }
    case WM_LBUTTONDOWN:
      // Captured, so that the release is seen even outside the panel and a
      // press dragged off it does not click.
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(Handle(), &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&client, at)) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
    default:
      return std::nullopt;
  }
}

void TPanel::Paint(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  // CtlColor gives the panel's brush and sets the text colour to the font's.
  FillRect(dc, &client, CtlColor(dc));
  ScopedSelect font(dc, Font().Handle(Dpi()));
  SetBkMode(dc, TRANSPARENT);
  const std::wstring caption = Text();
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace forms
