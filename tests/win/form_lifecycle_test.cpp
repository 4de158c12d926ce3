// A form's life in messages: its object is bound before the first message
// it handles, its early creation step runs with its own window before its
// controls', its creation handler runs once its controls exist, its first
// size reaches its resize handler, and nothing of it runs once its window
// is gone. Also the application's teardown and the fonts' replacement order.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "message_recorder.h"

namespace recorder_test {
namespace {

forms::FormDesign RecorderDesign() {
  forms::FormDesign design;
  design.caption = L"recorder";
  design.style = WS_OVERLAPPEDWINDOW;
  design.bounds = {60, 60, 360, 260};
  return design;
}

class TRecorderForm : public forms::TForm {
 public:
  explicit TRecorderForm(forms::TApplication& application)
      : TForm(application, RecorderDesign()), edt(*this), log_(*Log()) {
    edt.SetBounds(0, 0, 50, 20);
  }
  ~TRecorderForm() override { log_.Add("~TRecorderForm"); }

  forms::TEdit edt;
  // The recorder the next form writes to (set by the test before CreateForm).
  static MessageRecorder*& Log() {
    static MessageRecorder* log = nullptr;
    return log;
  }

 protected:
  void Creating() override {
    log_.Add(!Handle() ? "Creating (no window)" : edt.Handle() ? "Creating (edit exists)" : "Creating (no edit)");
  }
  void Loaded() override { log_.Add(edt.Handle() ? "Loaded (edit exists)" : "Loaded (no edit)"); }
  void OnCreate() override { log_.Add("FormCreate"); }
  void OnResize() override { log_.Add("FormResize"); }
  void OnGetMinMaxInfo(MINMAXINFO&) override { log_.Add("OnGetMinMaxInfo"); }
  void OnHide() override { log_.Add("FormHide"); }
  void OnDisplayChange() override { log_.Add("OnDisplayChange"); }
  void OnDestroy() override { log_.Add(edt.Handle() ? "OnDestroy (edit exists)" : "OnDestroy (no edit)"); }

 private:
  MessageRecorder& log_;
};

TRecorderForm* frmRecorder = nullptr;

class FormLifecycleTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(recorder_.Hooked());
    recorder_.Watch({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_DESTROY, WM_NCDESTROY});
    TRecorderForm::Log() = &recorder_;
    application_.OnException = [this](const std::wstring& text) { errors_.push_back(text); };
  }
  void TearDown() override { TRecorderForm::Log() = nullptr; }

  MessageRecorder recorder_;
  forms::TApplication application_;
  std::vector<std::wstring> errors_;
};

TEST_F(FormLifecycleTest, CreationRunsCreatingBeforeTheControlsThenFormCreateWithThemThenTheFirstResize) {
  application_.CreateForm(frmRecorder);
  ASSERT_NE(frmRecorder, nullptr);
  // A window created hidden gets its first size when it is first shown;
  // no resize reaches the form before its creation handler.
  frmRecorder->Show();
  EXPECT_TRUE(recorder_.Matches(
      {"WM_NCCREATE", "WM_CREATE", "Creating (no edit)", "Loaded (edit exists)", "FormCreate", "WM_SIZE", "FormResize"}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FormLifecycleTest, LaterSizesAskTheFormForItsLimitsAndResizeItOnce) {
  application_.CreateForm(frmRecorder);
  frmRecorder->Show();
  recorder_.Clear();
  frmRecorder->SetBounds(70, 70, 400, 300);
  EXPECT_TRUE(recorder_.Matches({"OnGetMinMaxInfo", "WM_SIZE", "FormResize"}));
}

// A tray press shows the hidden display window after putting its stored
// bounds on it again: the bounds it has already move nothing, and showing
// moves it in the stacking order once (each move drags every window it
// owns along); a window shown already is raised by a move of its own.
TEST_F(FormLifecycleTest, ShowingAHiddenFormAtTheBoundsItHasMovesItOnce) {
  application_.CreateForm(frmRecorder);
  frmRecorder->Show();
  frmRecorder->SetBounds(70, 70, 400, 300);
  frmRecorder->Hide();
  recorder_.Watch({WM_WINDOWPOSCHANGING, WM_SIZE});
  recorder_.Clear();
  frmRecorder->SetBounds(70, 70, 400, 300);
  EXPECT_TRUE(recorder_.Matches({})) << "the bounds it has already";
  frmRecorder->Show();
  EXPECT_TRUE(recorder_.Matches({"WM_WINDOWPOSCHANGING"})) << "a hidden window shown";
  recorder_.Clear();
  frmRecorder->Show();
  EXPECT_TRUE(recorder_.Matches({"WM_WINDOWPOSCHANGING"})) << "a shown window raised";
  recorder_.Clear();
  frmRecorder->SetBounds(80, 70, 400, 300);
  EXPECT_TRUE(recorder_.Matches({"WM_WINDOWPOSCHANGING", "OnGetMinMaxInfo"})) << "new bounds still move it";
}

// Shown from hidden, the form and its box are painted before the box takes
// the focus (its caret and input context would hold the picture back), and
// the box has the focus when Show returns, before any key queued meanwhile
// is read.
TEST_F(FormLifecycleTest, ShowingPaintsTheFormBeforeItsBoxTakesTheFocus) {
  application_.CreateForm(frmRecorder);
  frmRecorder->Show();
  frmRecorder->Hide();
  recorder_.Watch({WM_PAINT, WM_SETFOCUS});
  recorder_.AlsoWatch(frmRecorder->edt.Handle(), "edit");
  recorder_.Clear();
  frmRecorder->Show();
  // The activation itself may put the focus on the form first, as Windows
  // does for a window that sets none.
  EXPECT_TRUE(recorder_.Matches({{"WM_SETFOCUS", true}, "WM_PAINT", "edit WM_PAINT", "edit WM_SETFOCUS"}));
  EXPECT_EQ(GetFocus(), frmRecorder->edt.Handle());
}

// A Show nested inside another's activation (a handler of WM_ACTIVATE
// showing the form again) leaves the outer Show's focus to it: the box has
// the focus when the outer Show returns, not the bare form.
TEST_F(FormLifecycleTest, AShowInsideAnotherShowsActivationLeavesItTheFocus) {
  application_.CreateForm(frmRecorder);
  frmRecorder->Show();
  frmRecorder->Hide();
  // After the form's own handling of the activation, as a handler of the
  // program's would run: WH_CALLWNDPROCRET sees a message once it was handled.
  static int nested = 0;
  nested = 0;
  const HHOOK hook = SetWindowsHookExW(
      WH_CALLWNDPROCRET,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && frmRecorder && sent->hwnd == frmRecorder->Handle() && sent->message == WM_ACTIVATE &&
            LOWORD(sent->wParam) != WA_INACTIVE && nested++ == 0) {
          frmRecorder->Show();
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  frmRecorder->Show();
  UnhookWindowsHookEx(hook);
  EXPECT_GE(nested, 1) << "the activation ran the nested Show";
  EXPECT_EQ(GetFocus(), frmRecorder->edt.Handle());
}

// A hidden form hears of a change of the screens (the display window then
// reads them again at its next show).
TEST_F(FormLifecycleTest, AChangeOfTheScreensReachesTheForm) {
  application_.CreateForm(frmRecorder);
  recorder_.Clear();
  SendMessageW(frmRecorder->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800));
  SendMessageW(frmRecorder->Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  SendMessageW(frmRecorder->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_TRUE(recorder_.Matches({"OnDisplayChange", "OnDisplayChange", "OnDisplayChange"}));
}

TEST_F(FormLifecycleTest, TeardownHidesDestroysTheWindowsWhileWholeThenTheObjectsAndClearsTheReference) {
  application_.CreateForm(frmRecorder);
  frmRecorder->Show();
  recorder_.Clear();
  application_.DestroyForms();
  EXPECT_EQ(frmRecorder, nullptr) << "the application clears the reference CreateForm set";
  // Nothing of the form runs after its window's last message.
  EXPECT_TRUE(recorder_.Matches(
      {"FormHide", "WM_DESTROY", "OnDestroy (edit exists)", "WM_NCDESTROY", "~TRecorderForm"}));
}

TEST_F(FormLifecycleTest, AFormDeletedWithItsWindowRunsNoHandlerOfItsOwnOnTheWayDown) {
  {
    TRecorderForm form(application_);
    form.CreateHandle();
    ASSERT_NE(form.Handle(), nullptr);
    recorder_.Clear();
  }
  EXPECT_TRUE(recorder_.Matches({"~TRecorderForm", "WM_DESTROY", "WM_NCDESTROY"}));
}

// An edit box that checks, as each new font arrives, that the font it held
// until then still exists.
class TFontCheckingEdit : public forms::TEdit {
 public:
  using TEdit::TEdit;
  int fontsHandedOver = 0;
  int heldFontsAlreadyDeleted = 0;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETFONT) {
      const auto held = reinterpret_cast<HFONT>(CallDefault(WM_GETFONT, 0, 0));
      if (held) {
        ++fontsHandedOver;
        heldFontsAlreadyDeleted += GetObjectType(held) != OBJ_FONT;
      }
    }
    return TEdit::HandleOwnMessage(message, wParam, lParam);
  }
};

TEST_F(FormLifecycleTest, AControlIsHandedItsNewFontBeforeTheOldOneIsDeleted) {
  application_.CreateForm(frmRecorder);
  TFontCheckingEdit edit(*frmRecorder);
  for (int size = 10; size < 40; ++size) {
    SCOPED_TRACE(size);
    edit.Font().SetSize(size);
    edit.Font().SetName(size % 2 ? L"Arial" : L"Tahoma");
  }
  EXPECT_GE(edit.fontsHandedOver, 59);
  EXPECT_EQ(edit.heldFontsAlreadyDeleted, 0);
}

}  // namespace
}  // namespace recorder_test
