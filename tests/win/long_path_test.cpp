// The program's files in a folder deeper than MAX_PATH. Wine takes long
// paths anywhere, so what is shown here is that the extended-length and
// short forms the program builds reach the right files; that plain paths
// would fail on Windows is shown by the native table of those forms.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "display/texts.h"
#include "settings/word_file.h"
#include "forms/errors.h"
#include "settings/ini_file.h"
#include "settings/program_dir.h"
#include "file_tree.h"

namespace {

// Runs the settings functions on files inside a folder whose path is at least MAX_PATH long, which
// is built before each test and removed after it. Word files are saved, replaced, read and refused
// there, set.ini is written and read back, and a path meant for the shell is shortened and
// followed to the same file. A fatal check in SetUp keeps the test body from running when the
// folder is too short or absent. The last test needs no folder: it reads the manifest embedded in
// the running executable.
class LongPathTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = testing_files::FreshFolder(L"long_path_test", 12);
    ASSERT_GE(directory_.size(), MAX_PATH);
    ASSERT_NE(testing_files::Attributes(directory_), INVALID_FILE_ATTRIBUTES);
  }
  // Removal starts at the top folder beside the program, not at directory_, so the whole nested
  // chain goes.
  void TearDown() override { testing_files::RemoveTree(settings::ProgramDir() + L"long_path_test\\"); }
  std::wstring directory_;
};

TEST_F(LongPathTest, TheWordFileIsMadeReplacedAndReadThere) {
  const std::wstring path = directory_ + L"words.txt";
  EXPECT_FALSE(settings::FileExists(path));
  settings::SaveWordFile(path, {u"鬱"});
  EXPECT_TRUE(settings::FileExists(path));
  // The attribute is set between two saves so that the second must both replace a hidden file and
  // leave it hidden.
  ASSERT_TRUE(SetFileAttributesW(settings::LongPath(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  settings::SaveWordFile(path, {u"鬱", u"薔薇"});
  EXPECT_EQ(settings::LoadWordFile(path), (std::vector<std::u16string>{u"鬱", u"薔薇"}));
  EXPECT_TRUE(testing_files::Attributes(path) & FILE_ATTRIBUTE_HIDDEN);
  // No temporary file may stay beside the target once the save is done.
  EXPECT_EQ(testing_files::Attributes(path + L".tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LongPathTest, ErrorsNameThePathAsTheUserKnowsIt) {
  const std::wstring path = directory_ + L"words.txt";
  settings::SaveWordFile(path, {u"鬱"});
  // Share mode 0 makes every other open fail until the handle is closed, so both the save and the
  // load below are refused.
  const HANDLE held = CreateFileW(settings::LongPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    settings::SaveWordFile(path, {u"x"});
    ADD_FAILURE() << "the save was not refused";
  } catch (const forms::Error& e) {
    // The expected text is built from the plain path, so a message carrying the LongPath form
    // would fail.
    EXPECT_EQ(e.Message(), forms::FormatMessageWithPath(L"ファイル %s を作成できません", path));
  }
  try {
    settings::LoadWordFile(path);
    ADD_FAILURE() << "the read was not refused";
  } catch (const forms::Error& e) {
    EXPECT_EQ(e.Message(), forms::FormatMessageWithPath(L"ファイル %s は開けません", path));
  }
  // The handle shares no delete access, so TearDown could not remove the file while it is open.
  CloseHandle(held);
}

// Wine's profile functions stop at MAX_PATH too (a write past it is reported
// done and writes nothing), so set.ini is reached through its folder's short
// name, in either form of the file.
TEST_F(LongPathTest, TheSettingsFileIsReachedThroughTheShortName) {
  const std::wstring path = directory_ + L"set.ini";
  settings::TIniFile(path).WriteInteger(L"Size", L"X", 500);
  EXPECT_NE(testing_files::Attributes(path), INVALID_FILE_ATTRIBUTES);
  // The default 442 differs from the stored 500, so a read that misses the file cannot pass.
  EXPECT_EQ(settings::TIniFile(path).ReadInteger(L"Size", L"X", 442), 500);
  settings::TIniFile(path).WriteString(L"Font", L"Name", L"맑은 고딕");
  EXPECT_EQ(settings::TIniFile(path).ReadString(L"Font", L"Name", L""), L"맑은 고딕");
  // Writing the Font section must leave the earlier Size value in place.
  EXPECT_EQ(settings::TIniFile(path).ReadInteger(L"Size", L"X", 442), 500);
}

TEST_F(LongPathTest, PathsForTheShellFitInMaxPathAndReachTheSameFile) {
  const std::wstring manual = directory_ + L"readme.txt";
  EXPECT_EQ(settings::PathWithinMaxPath(manual).find(L"\\\\?\\"), std::wstring::npos);
  struct Case {
    const char* label;
    bool exists;
  };
  for (const Case c : {Case{"existing file", true}, Case{"file not made yet", false}}) {
    SCOPED_TRACE(c.label);
    // Clears what an earlier step left; on the first pass there is nothing to delete and the
    // result is ignored.
    DeleteFileW(settings::LongPath(manual).c_str());
    if (c.exists) settings::SaveWordFile(manual, {u"説明"});
    const std::wstring shortened = settings::PathWithinMaxPath(manual);
    EXPECT_LT(shortened.size(), MAX_PATH);
    EXPECT_EQ(shortened.find(L"\\\\?\\"), std::wstring::npos) << "the shell takes no extended-length form";
    // Here the file is made only after its path was shortened, so the shortened path must still
    // lead to it.
    if (!c.exists) settings::SaveWordFile(manual, {u"説明"});
    EXPECT_EQ(settings::LoadWordFile(shortened), std::vector<std::u16string>{u"説明"});
  }
  const std::wstring besideProgram = settings::ProgramDir() + L"readme.txt";
  // A path that already fits comes back unchanged.
  EXPECT_EQ(settings::PathWithinMaxPath(besideProgram), besideProgram);
}

TEST(ManifestTest, TheProgramDeclaresItselfLongPathAware) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  // Resource data has no terminating null, so the length comes from SizeofResource.
  const std::string manifest(data, SizeofResource(nullptr, found));
  const std::size_t settings = manifest.find("<windowsSettings>");
  const std::size_t settingsEnd = manifest.find("</windowsSettings>");
  const std::size_t element = manifest.find(
      "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>");
  ASSERT_NE(element, std::string::npos) << manifest;
  // A missing opening tag gives npos, the largest size_t, and fails this comparison.
  EXPECT_LT(settings, element);
  EXPECT_LT(element, settingsEnd);
}

}  // namespace
