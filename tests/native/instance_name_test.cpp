// One running copy per program folder: the name every copy from that folder
// finds, and no other folder's copy.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/instance_name.h"

namespace {

// Makes UTF-16 printable in failure messages. Characters outside ASCII all become '?', so two
// different texts can narrow to the same one; comparing keys this way works because a key is plain
// ASCII.
std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Folds ASCII letters only: enough for most cases, and it shows that the
// name follows whatever the folding function decides.
std::u16string AsciiUpper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

// Stands in for the system's upper-casing, which folds more than ASCII.
std::u16string WideUpper(std::u16string_view text) {
  static const std::map<char16_t, char16_t> kPairs = {{u'é', u'É'}, {u'ä', u'Ä'}, {u'ｍ', u'Ｍ'}, {u'ω', u'Ω'}};
  std::u16string out = AsciiUpper(text);
  for (char16_t& c : out) {
    const auto found = kPairs.find(c);
    if (found != kPairs.end()) c = found->second;
  }
  return out;
}

// The key under ASCII folding, which the tests use unless the folding itself is in question.
std::u16string Key(std::u16string_view folder) { return core::InstanceKey(folder, AsciiUpper); }

TEST(InstanceKey, OneFolderWrittenInDifferentWaysHasOneName) {
  struct Case {
    const char* label;
    std::u16string a;
    std::u16string b;
  };
  // Both columns must come to one spelling before hashing. Runs of separators shrink to one,
  // except at the front, where two or more mark a share and are kept as two. Separators at the end
  // go, even after a drive: "D:\" and "d:" are one folder here.
  const Case cases[] = {
      {"case", u"C:\\Tools\\Miharuka", u"c:\\TOOLS\\miharuka"},
      {"a separator at the end", u"C:\\Tools\\Miharuka\\", u"C:\\Tools\\Miharuka"},
      {"several at the end", u"C:\\Tools\\Miharuka\\\\/", u"C:\\Tools\\Miharuka"},
      {"slashes", u"C:/Tools/Miharuka", u"C:\\Tools\\Miharuka"},
      {"doubled separators", u"C:\\\\Tools\\/Miharuka", u"C:\\Tools\\Miharuka"},
      {"the drive's root", u"D:\\", u"d:"},
      {"a long-path prefix", u"\\\\?\\C:\\Tools\\Miharuka", u"C:\\Tools\\Miharuka"},
      {"a UNC path", u"\\\\server\\share\\Tools\\", u"//SERVER/share/tools"},
      {"a long-path UNC prefix", u"\\\\?\\UNC\\server\\share\\Tools", u"\\\\server\\share\\Tools"},
      {"the long-path prefix in any case", u"\\\\?\\unc\\server\\share", u"\\\\server\\share"},
      {"a UNC path with a third separator", u"\\\\\\server\\share", u"\\\\server\\share"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Narrow(Key(c.a)), Narrow(Key(c.b)));
  }
}

TEST(InstanceKey, DifferentFoldersHaveDifferentNames) {
  struct Case {
    const char* label;
    std::u16string a;
    std::u16string b;
  };
  // These pairs limit how far the spelling may be evened out. Dropping separators altogether would
  // join "C:\AB\C" with "C:\A\BC", and shrinking the leading pair to one would join a share with a
  // folder at the root.
  const Case cases[] = {
      {"another name", u"C:\\Tools\\Miharuka", u"C:\\Tools\\Miharuka2"},
      {"another drive", u"C:\\Tools", u"D:\\Tools"},
      {"a subfolder", u"C:\\Tools", u"C:\\Tools\\Miharuka"},
      {"a separator moved", u"C:\\AB\\C", u"C:\\A\\BC"},
      {"a separator removed", u"C:\\A\\B", u"C:\\AB"},
      {"a share and a folder of that name", u"\\\\server\\share", u"C:\\server\\share"},
      {"a share and the root folder of that name", u"\\\\server\\share", u"\\server\\share"},
      {"the drive's current folder and its root", u"C:Tools", u"C:\\Tools"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_NE(Narrow(Key(c.a)), Narrow(Key(c.b)));
  }
}

TEST(InstanceKey, FollowsTheFoldingItIsGiven) {
  const std::u16string pairs[][2] = {
      {u"C:\\Café", u"C:\\CAFÉ"},
      {u"C:\\Bär\\ω", u"c:\\BÄR\\Ω"},
      {u"C:\\ｍ", u"C:\\Ｍ"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(Narrow(pair[1]));
    EXPECT_EQ(Narrow(core::InstanceKey(pair[0], WideUpper)), Narrow(core::InstanceKey(pair[1], WideUpper)));
    // The same pairs stay apart when the folding handles ASCII alone, so the key adds no case
    // rules of its own.
    EXPECT_NE(Narrow(core::InstanceKey(pair[0], AsciiUpper)), Narrow(core::InstanceKey(pair[1], AsciiUpper)));
  }

  // Making a mutex name folds the path once as a whole, not character by character.
  int calls = 0;
  const core::PathCaseFold counting = [&calls](std::u16string_view text) {
    ++calls;
    return AsciiUpper(text);
  };
  core::InstanceMutexName(u"C:\\Tools", counting);
  EXPECT_EQ(calls, 1);
}

TEST(InstanceKey, IsAShortNameWithoutSeparators) {
  // The inputs run from an empty path to one of 32767 units, since the key's length must not
  // depend on the folder's.
  const std::u16string folders[] = {
      u"C:\\Tools\\Miharuka", u"", u"\\", u"D:\\ツール\\ミハルカ\\", std::u16string(32767, u'字'),
      u"\\\\?\\UNC\\server\\share",
  };
  for (const std::u16string& folder : folders) {
    SCOPED_TRACE(folder.size());
    const std::string key = Narrow(Key(folder));
    // Nine characters of "Miharuka-" and sixteen hexadecimal digits, which hold the 64-bit hash
    // with its leading zeros.
    ASSERT_EQ(key.size(), 25u) << key;
    EXPECT_EQ(key.substr(0, 9), "Miharuka-");
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 9), std::string::npos) << key;
    // Windows reads "Local\" as the session's own namespace and allows no other backslash in the
    // name, which is why the key may not contain one.
    EXPECT_EQ(Narrow(core::InstanceMutexName(folder, AsciiUpper)), "Local\\" + key);
  }
}

// Copies of two versions of the program, or a 32-bit and a 64-bit one, run
// from one folder must find each other, so the hash is fixed: FNV-1a over
// the UTF-16LE bytes. These values come from an independent implementation.
TEST(InstanceKey, IsTheSameForEveryBuildOfTheProgram) {
  struct Case {
    std::u16string folder;
    const char* key;
  };
  // The values also pin what is done before hashing: the second folder has a small drive letter
  // and forward slashes, the first a separator at its end. A change to any of those steps gives
  // other keys, and copies with the old and the new rule would no longer find each other.
  const Case cases[] = {
      {u"C:\\Programs\\Miharuka\\", "Miharuka-1d700f4921045e5b"},
      {u"d:/ツール/ミハルカ", "Miharuka-cc2264c1a7526490"},
      {u"\\\\?\\UNC\\server\\share\\tools", "Miharuka-def55db3d87f3786"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Narrow(Key(c.folder)), c.key);
  }
}

TEST(InstanceKey, ManyFoldersHaveManyNames) {
  std::set<std::u16string> keys;
  int folders = 0;
  for (char16_t drive = u'C'; drive <= u'F'; ++drive) {
    // The number i is part of the last folder's name, so the 5000 paths on a drive all differ,
    // though just 50 user folders are used. Four drives make 20000 paths.
    for (int i = 0; i < 5000; ++i) {
      const std::string rest = "\\Users\\user" + std::to_string(i % 50) + "\\Tools" + std::to_string(i);
      std::u16string folder = {drive, u':'};
      // The text is ASCII, so copying char by char into UTF-16 units keeps it intact.
      folder.append(rest.begin(), rest.end());
      ++folders;
      keys.insert(Key(folder));
    }
  }
  // The set drops duplicates, so one collision among the keys makes it smaller than the count.
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(folders));
}

}  // namespace
