#pragma once
// The application object: title, forms in creation order (the first is the
// main window), the message loop, termination and the default error box.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class TForm;

class TApplication {
 public:
  TApplication() = default;
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  const std::wstring& Title() const { return title_; }
  void SetTitle(std::wstring title) { title_ = std::move(title); }

  // Creates a form: `ref` is set before the form builds its window, so the
  // form's creation handler can use it. The first form is the main window.
  template <typename T>
  void CreateForm(T*& ref) {
    auto form = std::make_unique<T>(*this);
    ref = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_) mainForm_ = ref;
    ref->Create();
  }
  TForm* MainForm() const { return mainForm_; }

  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool show) { showMainForm_ = show; }

  // Shows the main window as the launcher asked (unless switched off),
  // runs the message loop until Terminate, then takes the forms down.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the messages waiting now (tests drive the program with it).
  void ProcessMessages();
  // Hides the shown forms (running their hide handlers) and destroys them.
  void DestroyForms();

  void ShowException(std::exception_ptr error);
  // When set, errors go here instead of the error box (the text as the box
  // would show it).
  std::function<void(const std::wstring& text)> OnException;
  void ShowMessage(std::wstring_view text);

 private:
  bool PreTranslate(const MSG& message);

  std::wstring title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
};

// The text of the error box: the message with a full stop at its end.
std::wstring ErrorBoxText(std::wstring_view message);

}  // namespace forms
