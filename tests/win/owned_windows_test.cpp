// A form raised lifts the windows it owns above itself (Wine does not always
// keep an owned window above its owner), from inside its own
// WM_WINDOWPOSCHANGED; an owned window that answers by raising its owner
// again does not start an endless exchange.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/handles.h"

namespace {

forms::FormDesign OwnerDesign() {
  forms::FormDesign design;
  design.caption = L"owner";
  design.style = WS_OVERLAPPEDWINDOW;
  design.bounds = {100, 100, 400, 300};
  return design;
}

class TOwnerForm : public forms::TForm {
 public:
  explicit TOwnerForm(forms::TApplication& application) : TForm(application, OwnerDesign()) {}
};

TOwnerForm* frmOwner = nullptr;

constexpr wchar_t kOwnedClass[] = L"MiharukaOwnedTestWindow";

// An owned window that, each time it is moved in the z-order, raises its
// owner above itself again, up to kRaises times, and notes how deep these
// moves nest.
struct Answering {
  static constexpr int kRaises = 40;
  int raises = 0;
  int depth = 0;
  int deepest = 0;
};
Answering* answering = nullptr;

LRESULT CALLBACK OwnedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGED && answering &&
      !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOZORDER)) {
    ++answering->depth;
    answering->deepest = std::max(answering->deepest, answering->depth);
    if (answering->raises < Answering::kRaises) {
      ++answering->raises;
      SetWindowPos(GetWindow(window, GW_OWNER), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    --answering->depth;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeOwnedWindow(HWND owner) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), kOwnedClass, &wc)) {
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &OwnedProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kOwnedClass;
    RegisterClassExW(&wc);
  }
  // Shown without being activated: activation would involve the owner's
  // thread.
  HWND window = CreateWindowExW(WS_EX_NOACTIVATE, kOwnedClass, L"owned", WS_POPUP, 150, 150, 100, 80, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

void Raise(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

class OwnedWindowsTest : public testing::Test {
 protected:
  OwnedWindowsTest() {
    application_.OnException = [](const std::wstring&) {};
    application_.CreateForm(frmOwner);
    frmOwner->Show();
    application_.ProcessMessages();
  }
  forms::TApplication application_;
};

TEST_F(OwnedWindowsTest, AnOwnedWindowOfThisThreadIsLiftedAboveItsRaisedOwner) {
  const HWND owned = MakeOwnedWindow(frmOwner->Handle());
  ASSERT_TRUE(owned);
  Raise(frmOwner->Handle());
  // The owned window comes before its owner in the z-order: above it.
  bool ownedFirst = false;
  for (HWND w = GetWindow(owned, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == owned) {
      ownedFirst = true;
      break;
    }
    if (w == frmOwner->Handle()) break;
  }
  EXPECT_TRUE(ownedFirst);
  DestroyWindow(owned);
}

TEST_F(OwnedWindowsTest, AnOwnedWindowThatRaisesItsOwnerAgainEndsTheExchangeAtOnce) {
  Answering record;
  answering = &record;
  const HWND owned = MakeOwnedWindow(frmOwner->Handle());
  ASSERT_TRUE(owned);
  record = Answering{};
  Raise(frmOwner->Handle());
  answering = nullptr;
  EXPECT_LE(record.deepest, 1) << "the owner lifted its owned window again from inside its own lifting";
  EXPECT_LT(record.raises, Answering::kRaises);
  DestroyWindow(owned);
}

}  // namespace
