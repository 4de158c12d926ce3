// One error box at a time: an error raised while the box is open (a
// message its loop dispatched) waits for it and is shown after it, never
// in a second box over the first.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "forms/application.h"
#include "forms/errors.h"
#include "forms/form.h"
#include "modal_dialog_driver.h"

namespace {

forms::FormDesign FailingDesign() {
  forms::FormDesign design;
  design.caption = L"failing";
  design.bounds = {90, 90, 390, 290};
  return design;
}

// Each hotkey message fails with its id in the error.
class TFailingForm : public forms::TForm {
 public:
  explicit TFailingForm(forms::TApplication& application) : TForm(application, FailingDesign()) {}

 protected:
  void OnHotKey(int id) override { throw forms::Error(L"failure " + std::to_wstring(id)); }
};

TFailingForm* frmFailing = nullptr;

using testing_dialogs::VisibleDialogBoxes;

// The box's message: its static control with a text (the other holds the icon).
std::wstring BoxText(HWND box) {
  for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child;
       child = FindWindowExW(box, child, L"Static", nullptr)) {
    wchar_t text[128] = {};
    if (GetWindowTextW(child, text, static_cast<int>(std::size(text))) > 0) return text;
  }
  return {};
}

HWND WaitForBoxOtherThan(DWORD thread, HWND other) {
  for (int i = 0; i < 500; ++i) {
    for (HWND box : VisibleDialogBoxes(thread)) {
      if (box != other) return box;
    }
    Sleep(10);
  }
  return nullptr;
}

void PressOk(HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

TEST(ErrorBoxTest, AnErrorWhileTheBoxIsOpenIsShownAfterItNotOverIt) {
  forms::TApplication application;
  application.SetTitle(L"boxes");
  application.CreateForm(frmFailing);
  const HWND form = frmFailing->Handle();
  const DWORD thread = GetCurrentThreadId();
  int boxesWhileTheFirstIsOpen = 0;
  bool firstStillOpenWhenSecondCame = true;
  std::wstring firstText, secondText;
  testing_dialogs::ModalDialogDriver driver(nullptr, [&](HWND first) {
    firstText = BoxText(first);
    PostMessageW(form, WM_HOTKEY, 2, 0);  // dispatched by the box's own loop
    Sleep(400);
    boxesWhileTheFirstIsOpen = static_cast<int>(VisibleDialogBoxes(thread).size());
    PressOk(first);
    const HWND second = WaitForBoxOtherThan(thread, first);
    if (!second) return;
    firstStillOpenWhenSecondCame = IsWindow(first) && IsWindowVisible(first);
    secondText = BoxText(second);
    PressOk(second);
    for (int i = 0; i < 500 && IsWindow(second) && IsWindowVisible(second); ++i) Sleep(10);
  });
  PostMessageW(form, WM_HOTKEY, 1, 0);
  application.ProcessMessages();
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(boxesWhileTheFirstIsOpen, 1);
  EXPECT_EQ(firstText, L"failure 1.");
  EXPECT_EQ(secondText, L"failure 2.");
  EXPECT_FALSE(firstStillOpenWhenSecondCame);
  EXPECT_TRUE(VisibleDialogBoxes(thread).empty());
}

}  // namespace
