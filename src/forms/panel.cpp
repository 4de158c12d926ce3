#include "forms/panel.h"

#include <windowsx.h>

#include "forms/handles.h"

namespace forms {
namespace {

constexpr wchar_t kPanelClassName[] = L"MiharukaPanel";

}  // namespace

TPanel::TPanel(TForm& owner, std::wstring_view caption) : TControl(owner) {
  RegisterPaintedClass(kPanelClassName);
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
