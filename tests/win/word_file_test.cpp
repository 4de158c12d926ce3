// words.txt saved: the first save, a folder that takes no new files, and
// files that may not be replaced, with the errors the user reads. How the
// new file takes the old one's place is in file_replace_test.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/words_codec.h"
#include "display/texts.h"
#include "settings/word_file.h"
#include "forms/errors.h"
#include "settings/program_dir.h"
#include "file_tree.h"

namespace {

using testing_files::Attributes;
using testing_files::ReadAll;
using testing_files::WriteAll;

// The names in a folder, to see that no temporary file is left.
std::vector<std::wstring> Names(const std::wstring& directory) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(settings::LongPath(directory + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..") {
      names.push_back(found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

const std::vector<std::u16string> kOld = {u"鬱", u"薔薇", u"a fairly long old word list"};
const std::vector<std::u16string> kNew = {u"x"};

class WordFileTest : public testing::Test {
 protected:
  void SetUp() override { Use(testing_files::FreshFolder(L"word_file_test")); }
  void TearDown() override { testing_files::RemoveTree(settings::ProgramDir() + L"word_file_test\\"); }
  void Use(const std::wstring& directory) {
    directory_ = directory;
    path_ = directory + L"words.txt";
    temporary_ = path_ + L".tmp";
  }
  std::wstring directory_, path_, temporary_;
};

TEST_F(WordFileTest, TheFirstSaveMakesTheFile) {
  settings::SaveWordFile(path_, kOld);
  EXPECT_EQ(ReadAll(path_), core::SaveWords(kOld));
  EXPECT_EQ(Names(directory_), std::vector<std::wstring>{L"words.txt"});
}

// Wine gives every user every folder, so a folder that refuses new files is
// stood in for by a folder taking the temporary file's name: creating the
// temporary file is refused the same way (access denied).
TEST_F(WordFileTest, WhereTheTemporaryFileIsRefusedTheFileIsWrittenInPlace) {
  ASSERT_TRUE(CreateDirectoryW(temporary_.c_str(), nullptr));
  for (const bool oldFile : {true, false}) {
    SCOPED_TRACE(oldFile ? "over the old file" : "with no old file");
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path_.c_str());
    if (oldFile) {
      WriteAll(path_, core::SaveWords(kOld));
      ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN));
    }
    settings::SaveWordFile(path_, kNew);
    // Cut to the new length, and still hidden.
    EXPECT_EQ(ReadAll(path_), core::SaveWords(kNew));
    EXPECT_EQ((Attributes(path_) & FILE_ATTRIBUTE_HIDDEN) != 0, oldFile);
  }
}

TEST_F(WordFileTest, AFileHeldByAnotherProgramIsLeftWholeAndTheErrorNamesIt) {
  WriteAll(path_, core::SaveWords(kOld));
  {
    const HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
      settings::SaveWordFile(path_, kNew);
      ADD_FAILURE() << "the save was not refused";
    } catch (const forms::Error& e) {
      EXPECT_EQ(e.Message(), forms::FormatMessageWithPath(L"ファイル %s を作成できません", path_));
    }
    CloseHandle(held);
  }
  EXPECT_EQ(ReadAll(path_), core::SaveWords(kOld));
  EXPECT_EQ(Names(directory_), std::vector<std::wstring>{L"words.txt"});
}

TEST_F(WordFileTest, AReadOnlyFileIsNotReplaced) {
  WriteAll(path_, core::SaveWords(kOld));
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  if (const HANDLE writable = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      writable != INVALID_HANDLE_VALUE) {
    CloseHandle(writable);
    GTEST_SKIP() << "the read-only mark is not kept here (Wine run as root writes the file all the same)";
  }
  try {
    settings::SaveWordFile(path_, kNew);
    ADD_FAILURE() << "the save was not refused";
  } catch (const forms::Error& e) {
    EXPECT_EQ(e.Message(), forms::FormatMessageWithPath(L"ファイル %s を作成できません", path_));
  }
  EXPECT_EQ(ReadAll(path_), core::SaveWords(kOld));
  EXPECT_EQ(Names(directory_), std::vector<std::wstring>{L"words.txt"});
}

}  // namespace
