// Whatever a handler throws stops at the window procedure, the message loop
// or the enumeration callback it came through, reaches the error box, and
// the program goes on. Run in the 32-bit build too: there an exception that
// unwinds through a system frame ends the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/button.h"
#include "forms/edit.h"
#include "forms/error_boundary.h"
#include "forms/errors.h"
#include "forms/font_families.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/monitors.h"

namespace {

forms::FormDesign ThrowingDesign() {
  forms::FormDesign design;
  design.caption = L"throwing";
  design.style = WS_OVERLAPPEDWINDOW;
  design.bounds = {80, 80, 380, 280};
  return design;
}

// Every handler throws once `armed` is set.
class TThrowingForm : public forms::TForm {
 public:
  explicit TThrowingForm(forms::TApplication& application)
      : TForm(application, ThrowingDesign()), btnCancel(*this, L"cancel", false) {
    btnCancel.OnClick = [this] {
      if (armed) throw forms::Error(L"click failed");
    };
    SetCancelButton(&btnCancel);
  }
  forms::TButton btnCancel;
  bool armed = false;
  int createRanToEnd = 0;

 protected:
  void OnCreate() override {
    if (armed) throw forms::Error(L"create failed");
    ++createRanToEnd;
  }
  void OnResize() override {
    if (armed) throw forms::Error(L"resize failed");
  }
  void OnHide() override {
    if (armed) throw forms::Error(L"hide failed");
  }
  void OnDpiChanged() override {
    if (armed) throw forms::Error(L"dpi failed");
  }
};

// An edit box whose own messages throw (a control procedure's boundary).
class TThrowingEdit : public forms::TEdit {
 public:
  using TEdit::TEdit;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETTEXT) throw std::runtime_error("settext failed");
    return TEdit::HandleOwnMessage(message, wParam, lParam);
  }
};

TThrowingForm* frmThrowing = nullptr;

class FormErrorBoundaryTest : public testing::Test {
 protected:
  FormErrorBoundaryTest() {
    application_.OnException = [this](const std::wstring& text) { errors_.push_back(text); };
  }
  forms::TApplication application_;
  std::vector<std::wstring> errors_;
};

TEST_F(FormErrorBoundaryTest, HandlersCalledFromInsideTheSystemStopAtTheWindowProcedure) {
  application_.CreateForm(frmThrowing);
  // Shown (and so sized for the first time) before the handlers throw.
  frmThrowing->Show();
  frmThrowing->armed = true;
  struct Case {
    const char* label;
    std::wstring expected;
    void (*act)(TThrowingForm&);
  };
  const Case cases[] = {
      {"resize from SetWindowPos", L"resize failed.", [](TThrowingForm& f) { f.SetBounds(90, 90, 420, 333); }},
      {"DPI change from SendMessage", L"dpi failed.",
       [](TThrowingForm& f) {
         RECT suggested{90, 90, 500, 400};
         SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
       }},
      {"hide keeps hiding", L"hide failed.", [](TThrowingForm& f) { f.Hide(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    errors_.clear();
    c.act(*frmThrowing);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], c.expected);
  }
  EXPECT_FALSE(frmThrowing->Visible());
}

TEST_F(FormErrorBoundaryTest, AControlProcedureThrowingIsShownAndTheControlLivesOn) {
  application_.CreateForm(frmThrowing);
  TThrowingEdit edit(*frmThrowing);
  SetWindowTextW(edit.Handle(), L"x");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], L"settext failed.");
  EXPECT_TRUE(IsWindow(edit.Handle()));
}

TEST_F(FormErrorBoundaryTest, AKeyOfTheMessageLoopWhoseClickThrowsIsShown) {
  application_.CreateForm(frmThrowing);
  frmThrowing->armed = true;
  PostMessageW(frmThrowing->btnCancel.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  application_.ProcessMessages();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], L"click failed.");
}

TEST_F(FormErrorBoundaryTest, AnErrorInTheCreationHandlerEndsItAndTheWindowIsStillCreated) {
  auto form = std::make_unique<TThrowingForm>(application_);
  form->armed = true;
  form->CreateHandle();
  EXPECT_NE(form->Handle(), nullptr);
  EXPECT_EQ(form->createRanToEnd, 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], L"create failed.");
}

struct Enumeration {
  int calls = 0;
  forms::CallbackErrors errors;
};

BOOL CALLBACK ThrowOnFirstWindow(HWND, LPARAM data) {
  auto* enumeration = reinterpret_cast<Enumeration*>(data);
  return enumeration->errors.Run([&] {
    ++enumeration->calls;
    throw std::runtime_error("enumeration failed");
  });
}

TEST_F(FormErrorBoundaryTest, AnEnumerationCallbackStopsTheEnumerationAndTheErrorIsRaisedAfterIt) {
  // Windows of this thread to enumerate: at least two.
  application_.CreateForm(frmThrowing);
  auto second = std::make_unique<TThrowingForm>(application_);
  second->CreateHandle();
  Enumeration enumeration;
  EnumThreadWindows(GetCurrentThreadId(), &ThrowOnFirstWindow, reinterpret_cast<LPARAM>(&enumeration));
  EXPECT_EQ(enumeration.calls, 1);
  EXPECT_THROW(enumeration.errors.RethrowIfAny(), std::runtime_error);
}

// The program's own enumerations: a visitor that throws stops the system's
// enumeration at once (it is called no more), and the error comes out of
// the call once the system has returned; one that says "stop" stops it.
struct EnumerationCase {
  const char* label;
  // Runs the enumeration with `visit`, which counts its calls.
  void (*run)(const std::function<bool()>& visit);
  bool moreThanOne;  // the system offers more than one item here
};

const EnumerationCase kEnumerations[] = {
    {"font families",
     [](const std::function<bool()>& visit) {
       forms::UniqueDc dc(CreateCompatibleDC(nullptr));
       LOGFONTW all{};
       all.lfCharSet = DEFAULT_CHARSET;
       forms::EnumerateFontFamilies(dc.Get(), all, [&](const LOGFONTW&, const TEXTMETRICW&, DWORD) { return visit(); });
     },
     true},
    {"monitors", [](const std::function<bool()>& visit) { forms::EnumerateMonitors([&](HMONITOR) { return visit(); }); },
     false},
};

TEST_F(FormErrorBoundaryTest, AnEnumerationVisitorThatThrowsStopsItAndTheErrorComesOutAfterIt) {
  for (const EnumerationCase& c : kEnumerations) {
    SCOPED_TRACE(c.label);
    int calls = 0;
    EXPECT_THROW(c.run([&]() -> bool {
      ++calls;
      throw std::runtime_error("visit failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);

    calls = 0;
    c.run([&] {
      ++calls;
      return false;
    });
    EXPECT_EQ(calls, 1) << "stopped when asked";
    if (!c.moreThanOne) continue;
    calls = 0;
    c.run([&] {
      ++calls;
      return true;
    });
    EXPECT_GT(calls, 1) << "goes on when asked";
  }
}

}  // namespace
