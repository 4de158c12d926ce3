// A form's life in messages: its object is bound before the first message
// it handles, its creation handler runs once its controls exist, its first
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
  void Loaded() override { log_.Add(edt.Handle() ? "Loaded (edit exists)" : "Loaded (no edit)"); }
  void OnCreate() override { log_.Add("FormCreate"); }
  void OnResize() override { log_.Add("FormResize"); }
  void OnGetMinMaxInfo(MINMAXINFO&) override { log_.Add("OnGetMinMaxInfo"); }
  void OnHide() override { log_.Add("FormHide"); }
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

TEST_F(FormLifecycleTest, CreationRunsFormCreateWithItsControlsThenTheFirstResize) {
  application_.CreateForm(frmRecorder);
  ASSERT_NE(frmRecorder, nullptr);
  // A window created hidden gets its first size when it is first shown.
  frmRecorder->Show();
  EXPECT_TRUE(recorder_.Contains(
      {"WM_NCCREATE", "WM_CREATE", "Loaded (edit exists)", "FormCreate", "WM_SIZE", "FormResize"}));
  // No resize reaches the form before its creation handler.
  EXPECT_LT(recorder_.IndexOf("FormCreate"), recorder_.IndexOf("FormResize")) << recorder_.Dump();
  EXPECT_EQ(recorder_.IndexOf("WM_SIZE") + 1, recorder_.IndexOf("FormResize")) << recorder_.Dump();
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FormLifecycleTest, LaterSizesAskTheFormForItsLimitsAndResizeIt) {
  application_.CreateForm(frmRecorder);
  const std::size_t before = recorder_.Entries().size();
  frmRecorder->SetBounds(70, 70, 400, 300);
  const std::vector<std::string> after(recorder_.Entries().begin() + static_cast<std::ptrdiff_t>(before),
                                       recorder_.Entries().end());
  const std::vector<std::string> expected{"OnGetMinMaxInfo", "WM_SIZE", "FormResize"};
  std::size_t at = 0;
  for (const std::string& entry : after) {
    if (at < expected.size() && entry == expected[at]) ++at;
  }
  EXPECT_EQ(at, expected.size()) << recorder_.Dump();
}

TEST_F(FormLifecycleTest, TeardownHidesDestroysTheWindowsWhileWholeThenTheObjectsAndClearsTheReference) {
  application_.CreateForm(frmRecorder);
  frmRecorder->Show();
  application_.DestroyForms();
  EXPECT_EQ(frmRecorder, nullptr) << "the application clears the reference CreateForm set";
  EXPECT_TRUE(recorder_.Contains(
      {"FormHide", "WM_DESTROY", "OnDestroy (edit exists)", "WM_NCDESTROY", "~TRecorderForm"}));
  // Nothing of the form runs after its window's last message.
  const std::size_t last = recorder_.IndexOf("WM_NCDESTROY");
  ASSERT_LT(last, recorder_.Entries().size()) << recorder_.Dump();
  for (std::size_t i = last + 1; i < recorder_.Entries().size(); ++i) {
    EXPECT_EQ(recorder_.Entries()[i], "~TRecorderForm") << "after WM_NCDESTROY:\n" << recorder_.Dump();
  }
}

TEST_F(FormLifecycleTest, AFormDeletedWithItsWindowRunsNoHandlerOfItsOwnOnTheWayDown) {
  {
    TRecorderForm form(application_);
    form.CreateHandle();
    ASSERT_NE(form.Handle(), nullptr);
    recorder_.Add("delete");
  }
  const std::size_t deleted = recorder_.IndexOf("delete");
  for (std::size_t i = deleted + 1; i < recorder_.Entries().size(); ++i) {
    const std::string& entry = recorder_.Entries()[i];
    EXPECT_TRUE(entry.rfind("WM_", 0) == 0 || entry == "~TRecorderForm") << "handler ran: " << recorder_.Dump();
  }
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
