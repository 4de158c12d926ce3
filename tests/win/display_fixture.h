#pragma once
// A display window of its own for each case: no set.ini or words.txt beside
// the test program before or after (or the set.ini the case gives), and the
// errors it would show collected instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "display/main_form.h"
#include "forms/application.h"
#include "test_files.h"

class DisplayTest : public testing::Test {
 protected:
  void SetUp() override { RemoveFiles(); }
  void TearDown() override {
    application_.reset();
    RemoveFiles();
  }
  display::TfrmMain& Start(const char* ini = nullptr) {
    if (ini) testing_files::WriteBytes(L"set.ini", ini);
    application_ = std::make_unique<forms::TApplication>();
    application_->Initialize();
    application_->SetTitle(L"ミハルカ");
    application_->OnException = [this](const std::wstring& text) { errors_.push_back(text); };
    app::CreateDisplayWindow(*application_);
    return *display::frmMain;
  }

  std::unique_ptr<forms::TApplication> application_;
  std::vector<std::wstring> errors_;

 private:
  static void RemoveFiles() {
    testing_files::Remove(L"set.ini");
    testing_files::Remove(L"words.txt");
  }
};
