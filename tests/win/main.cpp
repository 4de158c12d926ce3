// Entry of the GoogleTest suites that run under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

#include "app/ui_language.h"
#include "fontcombo/font_catalogue_win.h"
#include "forms/string_table.h"

int main(int argc, char** argv) {
  // Every line out as it is written: a case that ends the process still
  // leaves what it printed up to there.
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stderr, nullptr, _IONBF, 0);
  testing::InitGoogleTest(&argc, argv);
  // The program's texts in the language the program would choose here.
  forms::SetTextLanguage(app::ProgramLanguage());
  // As in the program: the catalogue exists before any window and lives
  // until the end.
  fontcombo::BuildFontCatalogue();
  const int result = RUN_ALL_TESTS();
  fontcombo::ReleaseFontCatalogue();
  return result;
}
