// Entry of the GoogleTest suites that run under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include "fontcombo/font_catalogue_win.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // As in the program: the catalogue exists before any window and lives
  // until the end.
  fontcombo::BuildFontCatalogue();
  const int result = RUN_ALL_TESTS();
  fontcombo::ReleaseFontCatalogue();
  return result;
}
