#include "forms/application.h"

#include <commctrl.h>

#include <new>

#include "forms/errors.h"
#include "forms/form.h"

namespace forms {

std::wstring ErrorBoxText(std::wstring_view message) {
  std::wstring text(message);
  if (text.empty() || (text.back() != L'.' && text.back() != L'。')) text += L'.';
  return text;
}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
}

void TApplication::Run() {
  if (showMainForm_ && mainForm_ && mainForm_->Handle()) {
    // Honour how the launcher asked the program to start.
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    GetStartupInfoW(&si);
    const WORD request = (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : SW_SHOWNORMAL;
    if (request == SW_SHOWMINNOACTIVE) {
      ShowWindow(mainForm_->Handle(), SW_SHOWMINNOACTIVE);
    } else {
      mainForm_->Show();
      if (request == SW_SHOWMAXIMIZED || request == SW_MAXIMIZE) ShowWindow(mainForm_->Handle(), SW_SHOWMAXIMIZED);
    }
  }
  MSG message;
  while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  terminated_ = true;
  // A quit request still queued would close the error box of the last
  // save at once: the user must be able to read it.
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  DestroyForms();
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool TApplication::PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN || !message.hwnd) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (const auto& form : forms_) {
    if (form->Handle() == root) return form->DialogKey(message);
  }
  return false;
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::DestroyForms() {
  // A window still on screen is hidden on the way down, so its hide
  // handler runs once more.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->Hide();
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

void TApplication::ShowException(std::exception_ptr error) {
  std::wstring text;
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    text = e.Message();
  } catch (const std::bad_alloc&) {
    text = L"メモリが不足しています";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    text.assign(what.begin(), what.end());
  } catch (...) {
    text = L"不明なエラー";
  }
  if (OnException) {
    OnException(ErrorBoxText(text));
    return;
  }
  MessageBoxW(nullptr, ErrorBoxText(text).c_str(), title_.c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

void TApplication::ShowMessage(std::wstring_view text) {
  const std::wstring body(text);
  MessageBoxW(nullptr, body.c_str(), title_.c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace forms
