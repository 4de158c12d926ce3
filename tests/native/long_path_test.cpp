// Paths past MAX_PATH: which ones get the extended-length form, and what it is.
#include <gtest/gtest.h>

#include <string>

#include "core/long_path.h"

namespace {

using core::ExtendedLengthPath;
using core::WithoutExtendedLengthPrefix;

// 15 folders of 20 characters: 300 characters of folders between a root and a name.
std::u16string Folders(std::u16string_view separator = u"\\") {
  std::u16string folders;
  for (int i = 0; i < 15; ++i) {
    folders += u"ミハルカのフォルダ";
    folders += static_cast<char16_t>(u'a' + i);
    folders += u"_long_name";
    folders += separator;
  }
  return folders;
}
const std::u16string kFolders = Folders();

std::string Label(std::u16string_view text) {
  std::string label;
  for (const char16_t c : text.substr(0, 40)) label += c < 0x80 ? static_cast<char>(c) : '~';
  return label + "... (" + std::to_string(text.size()) + ")";
}

struct Case {
  std::u16string path;
  std::u16string expected;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Label(c.path));
    EXPECT_EQ(ExtendedLengthPath(c.path), c.expected);
  }
}

TEST(LongPathTest, OnlyPathsThatDoNotFitInMaxPathGetThePrefix) {
  const std::u16string root = u"C:\\";
  const std::u16string fits = root + std::u16string(259 - root.size(), u'a');  // 259 + NUL = MAX_PATH
  const std::u16string tooLong = fits + u"b";
  ASSERT_EQ(fits.size(), 259u);
  Check({
      {u"C:\\miharuka\\words.txt", u"C:\\miharuka\\words.txt"},
      {fits, fits},
      {tooLong, u"\\\\?\\" + tooLong},
      {u"", u""},
  });
}

TEST(LongPathTest, DrivePathsAndSharesTakeTheirOwnForms) {
  Check({
      {u"C:\\" + kFolders + u"words.txt", u"\\\\?\\C:\\" + kFolders + u"words.txt"},
      {u"d:\\" + kFolders + u"words.txt", u"\\\\?\\d:\\" + kFolders + u"words.txt"},
      {u"\\\\server\\share\\" + kFolders + u"words.txt", u"\\\\?\\UNC\\server\\share\\" + kFolders + u"words.txt"},
      {u"//server/share/" + Folders(u"/") + u"words.txt", u"\\\\?\\UNC\\server\\share\\" + kFolders + u"words.txt"},
      // A directory keeps its closing separator, so names can be added to it.
      {u"C:\\" + kFolders, u"\\\\?\\C:\\" + kFolders},
      {u"\\\\server\\share\\" + kFolders, u"\\\\?\\UNC\\server\\share\\" + kFolders},
  });
}

TEST(LongPathTest, TheCleanUpThePrefixTurnsOffIsDoneFirst) {
  Check({
      {u"C:/" + Folders(u"/") + u"words.txt", u"\\\\?\\C:\\" + kFolders + u"words.txt"},
      {u"C:\\\\" + Folders(u"\\\\") + u"words.txt", u"\\\\?\\C:\\" + kFolders + u"words.txt"},
      {u"C:\\" + kFolders + u".\\words.txt", u"\\\\?\\C:\\" + kFolders + u"words.txt"},
      {u"C:\\" + kFolders + u"gone\\..\\words.txt", u"\\\\?\\C:\\" + kFolders + u"words.txt"},
      // ".." stops at the drive and at the share.
      {u"C:\\..\\..\\" + kFolders + u"words.txt", u"\\\\?\\C:\\" + kFolders + u"words.txt"},
      {u"\\\\server\\share\\..\\" + kFolders + u"words.txt", u"\\\\?\\UNC\\server\\share\\" + kFolders + u"words.txt"},
      {u"C:\\" + std::u16string(300, u'x') + u"\\..\\..\\..", u"\\\\?\\C:\\"},
  });
}

TEST(LongPathTest, PathsThatAreNotFullOrAreAlreadyDevicePathsStayAsTheyAre) {
  const std::u16string cases[] = {
      kFolders + u"words.txt",                         // relative
      u"\\" + kFolders + u"words.txt",                 // on the current drive
      u"C:" + kFolders + u"words.txt",                 // in the drive's current directory
      u"\\\\?\\C:\\" + kFolders + u"words.txt",        // extended already
      u"\\\\?\\UNC\\server\\share\\" + kFolders,       // extended share already
      u"\\\\.\\pipe\\" + kFolders,                     // a device
      u"\\??\\C:\\" + kFolders + u"words.txt",         // the system's own form
      u"\\\\" + std::u16string(300, u's'),             // a server with no share
      u"\\\\server\\\\" + kFolders,                    // a share with no name
      u"\\\\\\share\\" + kFolders,                     // a server with no name
      u"1:\\" + kFolders,                              // not a drive letter
      // Names the usual clean-up would strip the end of.
      u"C:\\" + kFolders + u"words.txt.",
      u"C:\\" + kFolders + u"words.txt ",
      u"C:\\" + kFolders + u"words.txt. .",
      u"C:\\dot.\\" + kFolders + u"words.txt",
      u"C:\\" + kFolders + u"dot.\\",
  };
  for (const std::u16string& path : cases) {
    SCOPED_TRACE(Label(path));
    EXPECT_EQ(ExtendedLengthPath(path), path);
  }
}

TEST(LongPathTest, BlanksEndingAFolderNameInsideThePathAreKept) {
  Check({
      {u"C:\\blank \\" + kFolders + u"words.txt", u"\\\\?\\C:\\blank \\" + kFolders + u"words.txt"},
      {u"C:\\" + kFolders + u"blank \\", u"\\\\?\\C:\\" + kFolders + u"blank \\"},
      {u"C:\\ lead\\" + kFolders + u" words.txt", u"\\\\?\\C:\\ lead\\" + kFolders + u" words.txt"},
  });
}

TEST(LongPathTest, ThePrefixComesOffAgainForEveryFormItGives) {
  const std::u16string paths[] = {
      u"C:\\" + kFolders + u"words.txt",
      u"\\\\server\\share\\" + kFolders + u"words.txt",
      u"C:\\" + kFolders,
  };
  for (const std::u16string& path : paths) {
    SCOPED_TRACE(Label(path));
    const std::u16string extended = ExtendedLengthPath(path);
    EXPECT_NE(extended, path);
    EXPECT_EQ(WithoutExtendedLengthPrefix(extended), path);
  }
  EXPECT_EQ(WithoutExtendedLengthPrefix(u"\\\\?\\unc\\server\\share\\x"), u"\\\\server\\share\\x");
  EXPECT_EQ(WithoutExtendedLengthPrefix(u"C:\\x"), u"C:\\x");
  EXPECT_EQ(WithoutExtendedLengthPrefix(u"\\\\server\\share\\x"), u"\\\\server\\share\\x");
  // A volume name has no prefix-free form.
  EXPECT_EQ(WithoutExtendedLengthPrefix(u"\\\\?\\Volume{1}\\x"), u"\\\\?\\Volume{1}\\x");
}

}  // namespace
