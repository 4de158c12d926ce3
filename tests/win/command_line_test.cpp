// The words of the command line, as the display shows them: split as
// CommandLineToArgvW splits a command line, joined with single spaces, made
// a display phrase.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/command_line.h"
#include "core/display_phrase.h"

namespace {

TEST(CommandLinePhraseTest, ArgumentsAfterTheProgramsNameBecomeOnePhrase) {
  // Each added word is a space and two UTF-16 units, so the 800 words join to 2 + 799 * 3 = 2,399
  // units, well past the limit.
  const std::wstring manyWords = [] {
    std::wstring line = L"miharuka.exe";
    for (int i = 0; i < 800; ++i) line += L" 薔薇";
    return line;
  }();
  const struct {
    const char* label;
    // The whole line with the program's name first, since that first word is what must be dropped.
    // For an empty string CommandLineToArgvW gives the running program's path, which must not
    // reach the phrase either.
    std::wstring commandLine;
    std::u16string phrase;
  } rows[] = {
      {"no arguments", L"miharuka.exe", u""},
      {"the program's name in quotes, with spaces", L"\"C:\\Program Files\\ミハルカ\\miharuka.exe\"", u""},
      {"an empty command line", L"", u""},
      {"one word", L"miharuka.exe 薔薇", u"薔薇"},
      {"several words: one space between", L"miharuka.exe  薔薇   鬱  ", u"薔薇 鬱"},
      {"quotes group, spaces inside kept", L"\"C:\\A B\\miharuka.exe\" \"薔薇  の\" 花", u"薔薇  の 花"},
      {"an empty argument adds nothing", L"miharuka.exe \"\" 鬱 \"\"", u"鬱"},
      {"an escaped quote", L"miharuka.exe a\\\"b", u"a\"b"},
      {"outside the BMP, kept whole", L"miharuka.exe 𠮷野家", u"𠮷野家"},
      {"blank arguments only", L"miharuka.exe \"  \" \"\u3000\"", u""},
      {"a tab inside quotes: a space", L"miharuka.exe \"a\tb\"", u"a b"},
      {"many words: the first 1,000 units of them joined", manyWords, [] {
         std::u16string joined = u"薔薇";
         for (int i = 1; i < 800; ++i) joined += u" 薔薇";
         // The cut falls inside a word: 333 words with their spaces fill 999 units, and unit 1,000
         // is the 薔 of the next.
         return joined.substr(0, core::kDisplayPhraseMaxUnits);
       }()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const std::u16string phrase = app::CommandLinePhrase(row.commandLine.c_str());
    // Compared inside EXPECT_TRUE so that a failure prints the two lengths rather than phrases of
    // up to 1,000 units.
    EXPECT_TRUE(phrase == row.phrase) << phrase.size() << " units, expected " << row.phrase.size();
  }
  // Null stands apart from the table because a std::wstring row cannot hold it.
  EXPECT_TRUE(app::CommandLinePhrase(nullptr).empty());
}

}  // namespace
