// A file given new contents through a temporary file, in each of the two
// ways the program has to put it in place: ReplaceFileW where the system's is
// one step, a rename where it is not (Wine's). Both keep the old file's marks
// and leave no temporary file behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "file_tree.h"
#include "settings/file_replace.h"
#include "settings/program_dir.h"

namespace {

using settings::ReplaceResult;
using settings::ReplaceWay;
using testing_files::Attributes;
using testing_files::ReadAll;
using testing_files::WriteAll;

int FilesIn(const std::wstring& directory) {
  int count = 0;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(settings::LongPath(directory + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return count;
}

class FileReplaceTest : public testing::TestWithParam<ReplaceWay> {
 protected:
  void SetUp() override {
    directory_ = testing_files::FreshFolder(L"file_replace_test");
    path_ = directory_ + L"data.txt";
  }
  void TearDown() override { testing_files::RemoveTree(directory_); }
  std::wstring directory_, path_;
};

TEST_P(FileReplaceTest, TheOldFilesMarksPassToTheNewOne) {
  struct Case {
    const char* label;
    DWORD attributes;
  };
  const Case cases[] = {
      {"hidden", FILE_ATTRIBUTE_HIDDEN},
      {"system", FILE_ATTRIBUTE_SYSTEM},
      {"hidden and system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
      {"none", FILE_ATTRIBUTE_NORMAL},
  };
  constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteAll(path_, "the old contents, longer than the new");
    ASSERT_TRUE(SetFileAttributesW(path_.c_str(), c.attributes));
    ASSERT_EQ(settings::ReplaceFileContents(path_, "new", GetParam()), ReplaceResult::kDone);
    EXPECT_EQ(ReadAll(path_), "new");
    EXPECT_EQ(Attributes(path_) & kMarks, c.attributes & kMarks);
    EXPECT_EQ(FilesIn(directory_), 1);
  }
}

TEST_P(FileReplaceTest, ATemporaryFileLeftBehindGoesAtTheNextSave) {
  for (const bool oldFile : {true, false}) {
    SCOPED_TRACE(oldFile ? "beside the old file" : "with no old file");
    DeleteFileW(path_.c_str());
    if (oldFile) WriteAll(path_, "old");
    WriteAll(settings::TemporaryFileOf(path_), std::string(10000, 'z'));
    ASSERT_EQ(settings::ReplaceFileContents(path_, "new", GetParam()), ReplaceResult::kDone);
    EXPECT_EQ(ReadAll(path_), "new");
    EXPECT_EQ(FilesIn(directory_), 1);
  }
}

TEST_P(FileReplaceTest, DeepFoldersToo) {
  // Wine's ReplaceFileW copies the replaced path into a buffer of MAX_PATH
  // characters: past it, what it does depends on what its stack held
  // before. The program renames there (ReplaceWay::kSystems), so under Wine
  // the deep case is the rename's alone.
  if (GetParam() == ReplaceWay::kReplaceFile && GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    GTEST_SKIP() << "Wine's ReplaceFileW takes no path of MAX_PATH characters or more";
  }
  const std::wstring deep = testing_files::FreshFolder(L"file_replace_test", 12) + L"data.txt";
  ASSERT_GE(deep.size(), MAX_PATH);
  ASSERT_EQ(settings::ReplaceFileContents(deep, "old", GetParam()), ReplaceResult::kDone);
  ASSERT_TRUE(SetFileAttributesW(settings::LongPath(deep).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(settings::ReplaceFileContents(deep, "new", GetParam()), ReplaceResult::kDone);
  EXPECT_EQ(ReadAll(deep), "new");
  EXPECT_TRUE(Attributes(deep) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Attributes(settings::TemporaryFileOf(deep)), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(Ways, FileReplaceTest, testing::Values(ReplaceWay::kReplaceFile, ReplaceWay::kRename),
                         [](const testing::TestParamInfo<ReplaceWay>& info) {
                           return info.param == ReplaceWay::kReplaceFile ? "ReplaceFile" : "Rename";
                         });

}  // namespace
