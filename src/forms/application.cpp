#include "forms/application.h"

#include <new>

#include "forms/error_boundary.h"
#include "forms/errors.h"
#include "forms/form.h"
#include "forms/thread_windows.h"

namespace forms {

std::wstring ErrorBoxText(std::wstring_view message) {
  std::wstring text(message);
  if (text.empty() || (text.back() != L'.' && text.back() != L'。')) text += L'.';
  return text;
}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  // Nothing to make ready before the forms: the common controls are loaded
  // with the first control (forms/common_controls.h).
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearRef) {
  TForm* adopted = form.get();
  forms_.push_back(std::move(form));
  clearRefs_.push_back(std::move(clearRef));
  if (!mainForm_) mainForm_ = adopted;
}

void TApplication::CreateHandleOf(TForm& form) { form.CreateHandle(); }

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
  while (!terminated_ && GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  terminated_ = true;
  DestroyForms();
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    Dispatch(message);
  }
}

void TApplication::Dispatch(MSG& message) {
  bool used = false;
  // Keys reach the forms from here, outside any window procedure: this is
  // their error boundary.
  CallGuarded(*this, [&] { used = PreTranslate(message); });
  if (used) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool TApplication::PreTranslate(const MSG& message) {
  if (!message.hwnd) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (const auto& form : forms_) {
    if (form->Handle() == root) return form->DialogKey(message);
  }
  return false;
}

void TApplication::Terminate() {
  terminated_ = true;
  WakeLoop();
}

void TApplication::WakeLoop() {
  // A handler run for a sent message (the tray's callback) returns into
  // GetMessage, which goes on waiting: a posted message wakes the loop so
  // that it sees the request to end. It goes to the main window: a modal
  // loop (a box's, the colour dialog's) drops a thread message but
  // dispatches a window's, and the end of a modal run of ours wakes the
  // loop again (ModalClosed).
  HWND main = mainForm_ ? mainForm_->Handle() : nullptr;
  if (!main || !PostMessageW(main, WM_NULL, 0, 0)) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

TApplication::ModalScope::ModalScope(TApplication& application) : application_(application) {
  ++application_.modalDepth_;
}

TApplication::ModalScope::~ModalScope() {
  --application_.modalDepth_;
  application_.ModalClosed();
}

void TApplication::ModalClosed() {
  if (modalDepth_ > 0) return;
  if (terminated_) {
    WakeLoop();
    return;
  }
  for (const auto& form : forms_) form->RepostQueue();
}

namespace {

struct OpenDialogSearch {
  HWND found = nullptr;
  CallbackErrors errors;
};

BOOL CALLBACK FindOpenDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<OpenDialogSearch*>(data);
  return search->errors.Run([&] {
    // Boxes and the system's dialogs are of the dialog class; the
    // program's own windows under them are disabled.
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window)) {
      search->found = window;
    }
  }) && !search->found;
}

}  // namespace

bool TApplication::BringModalToFront() const {
  if (!ModalOpen()) return false;
  OpenDialogSearch search;
  EnumThreadWindows(GetCurrentThreadId(), &FindOpenDialog, reinterpret_cast<LPARAM>(&search));
  search.errors.RethrowIfAny();
  if (HWND dialog = search.found) {
    BringWindowToTop(dialog);
    SetForegroundWindow(dialog);
  }
  return true;
}

void TApplication::DestroyForms() {
  // A window still on screen is hidden on the way down, so its hide
  // handler runs once more.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->Hide();
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->DestroyHandle();
  for (const auto& clear : clearRefs_) clear();
  clearRefs_.clear();
  mainForm_ = nullptr;
  while (!forms_.empty()) forms_.pop_back();
}

void TApplication::ShowException(std::exception_ptr error) noexcept {
  try {
    std::wstring text;
    try {
      std::rethrow_exception(error);
    } catch (const Error& e) {
      text = e.Message();
    } catch (const std::bad_alloc&) {
      text = outOfMemoryText_;
    } catch (const std::exception& e) {
      const std::string what = e.what();
      text.assign(what.begin(), what.end());
    } catch (...) {
      text = unknownErrorText_;
    }
    if (OnException) {
      OnException(ErrorBoxText(text));
      return;
    }
    Box(ErrorBoxText(text), MB_OK | MB_ICONERROR);
  } catch (...) {
    // Not even the box could be shown (no memory left for its text): the
    // system's own box, whose text needs no allocation of ours.
    MessageBoxW(nullptr, outOfMemoryText_.c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

void TApplication::ShowMessage(std::wstring_view text) { Box(std::wstring(text), MB_OK); }

int TApplication::Ask(std::wstring_view text, UINT type) {
  // Shown at once, even over another box: the answer is needed now.
  const std::wstring shown(text);
  HWND owner = BoxOwner();
  const ModalScope modal(*this);
  OtherThreadWindowsDisabled others(owner);
  return MessageBoxW(owner, shown.c_str(), title_.c_str(), type | MB_SETFOREGROUND);
}

HWND TApplication::BoxOwner() const {
  // The active window when it is one of ours (the settings dialog, say),
  // else the main window: an owned window is kept above its owner.
  HWND active = GetActiveWindow();
  for (const auto& form : forms_) {
    if (active && form->Handle() == active) return active;
  }
  return mainForm_ ? mainForm_->Handle() : nullptr;
}

void TApplication::Box(const std::wstring& text, UINT type) {
  pendingBoxes_.push_back({text, type});
  // An error while a box is open (a handler its loop ran, a resize under
  // it) waits for that box: it is shown next, by the call that opened it.
  if (boxOpen_) return;
  boxOpen_ = true;
  struct Reset {
    bool& open;
    ~Reset() { open = false; }
  } reset{boxOpen_};
  while (!pendingBoxes_.empty()) {
    const PendingBox box = std::move(pendingBoxes_.front());
    pendingBoxes_.erase(pendingBoxes_.begin());
    HWND owner = BoxOwner();
    const ModalScope modal(*this);
    // The box disables its owner; the others are disabled as well, as a
    // task-modal box would.
    OtherThreadWindowsDisabled others(owner);
    MessageBoxW(owner, box.text.c_str(), title_.c_str(), box.type | MB_SETFOREGROUND);
  }
}

}  // namespace forms
