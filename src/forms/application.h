#pragma once
// The application object: title, forms in creation order (the first is the
// main window), the message loop, termination and the default error box.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
  // The error box's texts for errors that carry none of their own.
  void SetFallbackErrorTexts(std::wstring outOfMemory, std::wstring unknown) {
    outOfMemoryText_ = std::move(outOfMemory);
    unknownErrorText_ = std::move(unknown);
  }

  // Creates a form: the object first, `ref` set to it, then its window
  // (whose creation handler can use `ref`). The first form is the main
  // window. `ref` is cleared again when the forms are taken down.
  // `args` follow the application in the form's constructor.
  template <typename T, typename... Args>
  void CreateForm(T*& ref, Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    ref = form.get();
    Adopt(std::move(form), [&ref] { ref = nullptr; });
    CreateHandleOf(*ref);
  }
  TForm* MainForm() const { return mainForm_; }

  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool show) { showMainForm_ = show; }

  // Shows the main window as the launcher asked (unless switched off),
  // runs the message loop until Terminate, then takes the forms down.
  void Run();
  // Ends the message loop once the message being handled is done. No quit
  // message is posted: one left in the queue would close at once an error
  // box shown on the way out, before the user could read it.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the messages waiting now (tests drive the program with it).
  void ProcessMessages();
  // Hides the shown forms (running their hide handlers), destroys their
  // windows while the objects are whole, clears the references CreateForm
  // set, then deletes the objects.
  void DestroyForms();

  // Never throws: it is the last stop of every error.
  void ShowException(std::exception_ptr error) noexcept;
  // When set, errors go here instead of the error box (the text as the box
  // would show it).
  std::function<void(const std::wstring& text)> OnException;
  // A plain box: one OK button, no icon, the title as caption.
  void ShowMessage(std::wstring_view text);
  // A question box (`type`: its buttons, icon and default button) over the
  // program's windows, the title as caption; the button pressed (IDYES...).
  // The program's windows go on receiving their messages meanwhile.
  int Ask(std::wstring_view text, UINT type);

  // Marks a box or dialog of the program that runs its own modal loop, for
  // as long as it is open. When the last one closes, the work the forms
  // queued meanwhile is taken up, and a Terminate asked for meanwhile ends
  // the message loop.
  class ModalScope {
   public:
    explicit ModalScope(TApplication& application);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    TApplication& application_;
  };
  bool ModalOpen() const { return modalDepth_ > 0; }
  // While a box or dialog of the program is open, brings it to the front
  // and answers true: a command of the tray or a hotkey must not run under
  // it. False when none is open.
  bool BringModalToFront() const;

 private:
  void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearRef);
  static void CreateHandleOf(TForm& form);
  bool PreTranslate(const MSG& message);
  void Dispatch(MSG& message);
  void WakeLoop();
  // The window a box of ours is owned by, so it stays above the program's
  // windows (an always-on-top display among them).
  HWND BoxOwner() const;
  // One box at a time: a box asked for while one is open is shown after it.
  void Box(const std::wstring& text, UINT type);
  void ModalClosed();

  std::wstring title_;
  std::wstring outOfMemoryText_ = L"Out of memory";
  std::wstring unknownErrorText_ = L"Unknown error";
  std::vector<std::unique_ptr<TForm>> forms_;
  std::vector<std::function<void()>> clearRefs_;
  TForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
  int modalDepth_ = 0;
  struct PendingBox {
    std::wstring text;
    UINT type;
  };
  std::vector<PendingBox> pendingBoxes_;
  bool boxOpen_ = false;
};

// The text of the error box: the message with a full stop at its end.
std::wstring ErrorBoxText(std::wstring_view message);

}  // namespace forms
