#include "forms/panel.h"

#include "forms/handles.h"

namespace forms {

TPanel::TPanel(TForm& owner, std::wstring_view caption) : TPaintedControl(owner) {
  SetColor(clBtnFace);
  // WS_EX_CLIENTEDGE is the single sunken border; no bevel is drawn inside it.
  SetText(caption);
  SetNativeClass(L"BUTTON", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_OWNERDRAW, WS_EX_CLIENTEDGE);
}

void TPanel::Click() {
  if (OnClick) OnClick();
}

void TPanel::HandleCommand(WORD notifyCode) {
  if (notifyCode == BN_CLICKED) Click();
}

void TPanel::DrawItem(const DRAWITEMSTRUCT& item) { Paint(item.hDC); }

std::optional<LRESULT> TPanel::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = CallDefault(message, wParam, lParam);
      Invalidate();  // the new caption, or the focus rectangle drawn or taken away
      return result;
    }
    case WM_LBUTTONDBLCLK:
      // A second press is a press like any other, so it can make a click
      // of its own (a button drawn by its owner would only report a double
      // click).
      return CallDefault(WM_LBUTTONDOWN, wParam, lParam);
    case WM_GETDLGCODE: {
      // Enter on the panel is the panel's, as on a focused push button; it
      // does not reach the dialog's default button.
      const LRESULT code = CallDefault(message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) return code | DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (wParam != VK_RETURN) break;
      Click();
      return 0;
    default:
      break;
  }
  return TPaintedControl::HandleOwnMessage(message, wParam, lParam);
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
  if (GetFocus() == Handle()) {
    const int inset = MulDiv(2, Dpi(), 96);
    InflateRect(&client, -inset, -inset);
    // DrawFocusRect inverts: drawn in the text colour's contrast on any panel colour.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &client);
  }
}

}  // namespace forms
