// set.ini through the system's profile functions: what each stored text
// reads as, the file's code page - ANSI while every value fits it, UTF-16
// from the first one that does not - and refused writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "forms/code_page.h"
#include "forms/errors.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "test_files.h"

namespace {

using testing_files::ReadBytes;
using testing_files::Sjis;
using testing_files::WriteBytes;

// UTF-16LE with its mark, as the profile functions read a Unicode file.
std::string Utf16(std::wstring_view text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

bool HasUtf16Mark(const std::string& bytes) { return bytes.starts_with("\xFF\xFE"); }

// The text of a UTF-16LE file after its mark.
std::wstring Utf16Text(const std::string& bytes) {
  std::wstring text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                        static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return text;
}

// Labels for traces: the UTF-16 units in hexadecimal.
std::string Hex(std::wstring_view text) {
  std::string label;
  for (const wchar_t unit : text) {
    char part[8];
    snprintf(part, sizeof(part), "%04X ", static_cast<unsigned>(unit));
    label += part;
  }
  return label;
}

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    testing_files::Remove(L"set.ini");
    testing_files::Remove(L"set.ini.tmp");
    RemoveDirectoryW(testing_files::BesideProgram(L"set.ini.tmp").c_str());
  }
  static void Store(std::wstring_view text) { WriteBytes(L"set.ini", Sjis(text)); }
};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
  settings::SettingsFile ini;
  EXPECT_EQ(ini.Read(settings::kSizeX), 442);
  EXPECT_EQ(ini.Read(settings::kSizeY), 155);
  EXPECT_EQ(ini.Read(settings::kPosX), 320);
  EXPECT_EQ(ini.Read(settings::kPosY), 240);
  EXPECT_TRUE(ini.Read(settings::kMostTop));
  EXPECT_TRUE(ini.Read(settings::kJotyu));
  EXPECT_EQ(ini.Read(settings::kColorBack), 0);
  EXPECT_EQ(ini.Read(settings::kColorFore), 16777215);
  EXPECT_EQ(ini.Read(settings::kFontName), L"HGS教科書体");
}

TEST_F(SettingsFileTest, IntegerValuesReadAsStored) {
  struct Case {
    const wchar_t* line;
    int expected;
  };
  const Case cases[] = {
      {L"X=442", 442},   {L"X=0x1BA", 442},     {L"X=$1BA", 442},         {L"X= 442", 442},
      {L"X=442px", 442}, {L"X=4.42E2", 442},    {L"X=2147483648", 442},   {L"X=", 442},
      {L"X=500", 500},   {L"X=-20", -20},       {L"x=600", 600},          {L"X=$FFFFFFFF", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(forms::ToAnsi(c.line));
    Store(std::wstring(L"[Size]\r\n") + c.line + L"\r\n");
    EXPECT_EQ(settings::SettingsFile().Read(settings::kSizeX), c.expected);
  }
  // Section names are found in any letter case too.
  Store(L"[size]\r\nx=700\r\n");
  EXPECT_EQ(settings::SettingsFile().Read(settings::kSizeX), 700);
}

TEST_F(SettingsFileTest, BooleanValuesReadAsStored) {
  struct Case {
    const wchar_t* value;
    bool expected;
  };
  const Case cases[] = {{L"0", false}, {L"1", true},    {L"2", true}, {L"-1", true},
                        {L"true", true}, {L"false", true}, {L"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(forms::ToAnsi(c.value));
    Store(std::wstring(L"[MostTop]\r\nis=") + c.value + L"\r\n");
    EXPECT_EQ(settings::SettingsFile().Read(settings::kMostTop), c.expected);
  }
}

TEST_F(SettingsFileTest, ColoursArePassedOnUnchanged) {
  for (int colour : {16777215, 255, 65280, 16711680}) {
    Store(L"[Color]\r\nBack=" + std::to_wstring(colour) + L"\r\n");
    EXPECT_EQ(settings::SettingsFile().Read(settings::kColorBack), colour);
  }
}

TEST_F(SettingsFileTest, PresentButEmptyFontNameIsEmptyNotTheDefault) {
  Store(L"[Font]\r\nName=\r\n");
  EXPECT_EQ(settings::SettingsFile().Read(settings::kFontName), L"");
}

TEST_F(SettingsFileTest, LongStringsAreCutTo2047BytesWithoutSplittingACharacter) {
  // 1,500 double-byte characters: 3,000 bytes in Shift-JIS.
  Store(L"[Font]\r\nName=" + std::wstring(1500, L'字') + L"\r\n");
  const std::wstring name = settings::SettingsFile().Read(settings::kFontName);
  EXPECT_EQ(name, std::wstring(1023, L'字'));
  EXPECT_LE(forms::ToAnsi(name).size(), 2047u);
}

TEST_F(SettingsFileTest, WritesKeepTheFileInShiftJisAndOtherLinesAsTheyAre) {
  Store(L"; kept\r\n[Other]\r\nkey=値\r\n");
  {
    settings::SettingsFile ini;
    ini.Write(settings::kFontName, L"HGS教科書体");
    ini.Write(settings::kPosX, -20);
    ini.Write(settings::kJotyu, false);
  }
  const std::string bytes = ReadBytes(L"set.ini");
  EXPECT_NE(bytes.find(Sjis(L"Name=HGS教科書体")), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("X=-20"), std::string::npos);
  EXPECT_NE(bytes.find("is=0"), std::string::npos);
  EXPECT_NE(bytes.find(Sjis(L"; kept\r\n[Other]\r\nkey=値")), std::string::npos);
  EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xFFu);  // no UTF-16 mark
  // And it reads back as written.
  settings::SettingsFile ini;
  EXPECT_EQ(ini.Read(settings::kFontName), L"HGS教科書体");
  EXPECT_EQ(ini.Read(settings::kPosX), -20);
  EXPECT_FALSE(ini.Read(settings::kJotyu));
}

TEST_F(SettingsFileTest, RefusedWriteRaisesTheErrorWithThePath) {
  Store(L"[Size]\r\nX=1\r\n");
  testing_files::HeldFile held(L"set.ini");
  ASSERT_TRUE(held.Held());
  settings::SettingsFile ini;
  try {
    ini.Write(settings::kSizeX, 442);
    FAIL() << "the write was not refused";
  } catch (const forms::Error& e) {
    EXPECT_EQ(e.Message(), settings::SettingsPath() + L" に書き込めません");
  }
}

TEST_F(SettingsFileTest, RewritingAValueTheFileHoldsLeavesItByteForByte) {
  const std::string stored = Sjis(L"; kept\r\n[Font]\r\nName=ＭＳ 明朝\r\n[Size]\r\nX=442\r\n");
  WriteBytes(L"set.ini", stored);
  {
    settings::SettingsFile ini;
    ini.Write(settings::kFontName, L"ＭＳ 明朝");
    ini.Write(settings::kSizeX, 442);
  }
  EXPECT_EQ(ReadBytes(L"set.ini"), stored);
}

// Each of these has no exact form in Shift-JIS: stored in the ANSI file it
// would come back as '?' or as a look-alike.
const wchar_t* const kNotInShiftJis[] = {
    L"맑은 고딕",           // Hangul
    L"Café",                // é: a best-fit "e"
    L"〜",                  // WAVE DASH: Shift-JIS has the full-width tilde instead
    L"\U00020BB7野家",      // a kanji beyond the 16-bit range
    L"¥",                   // a best-fit backslash
    L"−1",                  // MINUS SIGN
};

TEST_F(SettingsFileTest, AValueTheCodePageCannotHoldTurnsTheFileUtf16KeepingEveryLine) {
  for (const wchar_t* name : kNotInShiftJis) {
    SCOPED_TRACE(Hex(name));
    Store(L"; kept\r\n[Other]\r\nkey=値\r\n[Size]\r\nX=500\r\n");
    settings::SettingsFile().Write(settings::kFontName, name);

    const std::string bytes = ReadBytes(L"set.ini");
    ASSERT_TRUE(HasUtf16Mark(bytes)) << bytes;
    const std::wstring text = Utf16Text(bytes);
    EXPECT_NE(text.find(L"; kept\r\n[Other]\r\nkey=値\r\n[Size]\r\nX=500\r\n"), std::wstring::npos) << Hex(text);
    EXPECT_NE(text.find(std::wstring(L"Name=") + name), std::wstring::npos) << Hex(text);
    settings::SettingsFile ini;
    EXPECT_EQ(ini.Read(settings::kFontName), name);
    EXPECT_EQ(ini.Read(settings::kSizeX), 500);
    EXPECT_EQ(settings::TIniFile(settings::SettingsPath()).ReadString(L"Other", L"key", L""), L"値");

    // And it stays UTF-16 for values Shift-JIS could hold as well.
    ini.Write(settings::kFontName, L"HGS教科書体");
    ini.Write(settings::kPosX, -20);
    const std::string after = ReadBytes(L"set.ini");
    EXPECT_TRUE(HasUtf16Mark(after));
    EXPECT_NE(Utf16Text(after).find(L"Name=HGS教科書体"), std::wstring::npos);
    EXPECT_EQ(ini.Read(settings::kFontName), L"HGS教科書体");
    EXPECT_EQ(ini.Read(settings::kPosX), -20);
    EXPECT_EQ(ini.Read(settings::kSizeX), 500);
  }
}

TEST_F(SettingsFileTest, EveryFormOfAnOldFileIsCarriedOverIntoUtf16) {
  const std::wstring lines = L"[Other]\r\nkey=値\r\n";
  std::string utf8 = "\xEF\xBB\xBF[Other]\r\nkey=\xE5\x80\xA4\r\n";
  std::string utf16be = "\xFE\xFF";
  for (const wchar_t unit : lines) {
    utf16be.push_back(static_cast<char>(unit >> 8));
    utf16be.push_back(static_cast<char>(unit & 0xFF));
  }
  struct Case {
    const char* label;
    std::optional<std::string> bytes;  // none: no file yet
    bool keyKept;
  };
  const Case cases[] = {
      {"no file", std::nullopt, false},     {"empty", std::string(), false},
      {"Shift-JIS", Sjis(lines), true},    {"UTF-8 with its mark", utf8, true},
      {"UTF-16BE", utf16be, true},          {"UTF-16LE already", Utf16(lines), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Clean();
    if (c.bytes) WriteBytes(L"set.ini", *c.bytes);
    settings::SettingsFile().Write(settings::kFontName, L"맑은 고딕");
    const std::string bytes = ReadBytes(L"set.ini");
    ASSERT_TRUE(HasUtf16Mark(bytes));
    const std::wstring text = Utf16Text(bytes);
    EXPECT_NE(text.find(L"[Font]\r\nName=맑은 고딕"), std::wstring::npos) << Hex(text);
    if (c.keyKept) {
      EXPECT_NE(text.find(lines), std::wstring::npos) << Hex(text);
    }
    EXPECT_EQ(settings::SettingsFile().Read(settings::kFontName), L"맑은 고딕");
  }
}

// On a Western system (code page 1252) a Japanese face name has no ANSI form.
// The file is turned UTF-16 there as well, its old lines read in 1252.
TEST_F(SettingsFileTest, OnAWesternCodePageJapaneseNamesTurnTheFileUtf16) {
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  const Case cases[] = {
      {L"Font", L"Name", L"ＭＳ 明朝"},
      {L"Font", L"名前", L"Arial"},
      {L"書体", L"Name", L"Arial"},
  };
  const std::wstring path = settings::SettingsPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(std::wstring(c.section) + L"/" + c.key + L"=" + c.value));
    WriteBytes(L"set.ini", "[Other]\r\nkey=caf\xE9\r\n");
    settings::TIniFile(path, 1252).WriteString(c.section, c.key, c.value);
    const std::string bytes = ReadBytes(L"set.ini");
    ASSERT_TRUE(HasUtf16Mark(bytes)) << bytes;
    const std::wstring text = Utf16Text(bytes);
    EXPECT_NE(text.find(L"[Other]\r\nkey=café\r\n"), std::wstring::npos) << Hex(text);
    settings::TIniFile ini(path, 1252);
    EXPECT_EQ(ini.ReadString(c.section, c.key, L""), c.value);
    EXPECT_EQ(ini.ReadString(L"Other", L"key", L""), L"café");
  }
  // What 1252 holds leaves the file as it is.
  WriteBytes(L"set.ini", "[Other]\r\nkey=v\r\n");
  settings::TIniFile(path, 1252).WriteString(L"Font", L"Name", L"Arial");
  EXPECT_EQ(ReadBytes(L"set.ini"), "[Other]\r\nkey=v\r\n[Font]\r\nName=Arial\r\n");
}

TEST_F(SettingsFileTest, AUtf16FileReadsLikeTheAnsiOneUpTo2047Bytes) {
  struct Case {
    const char* label;
    std::wstring stored;
    std::wstring expected;
  };
  const Case cases[] = {
      {"Hangul", L"맑은 고딕", L"맑은 고딕"},
      {"a kanji beyond 16 bits", L"\U00020BB7", L"\U00020BB7"},
      // 3,000 bytes in Shift-JIS, cut as in the ANSI file: the value reads the
      // same after the file has turned UTF-16.
      {"1,500 double-byte characters", std::wstring(1500, L'字'), std::wstring(1023, L'字')},
      // The system cuts the value at its 2,047 units, here between the two
      // halves of a character: the lone half goes too.
      {"a character across the cut", std::wstring(2046, L'a') + L"\U00020BB7b", std::wstring(2046, L'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteBytes(L"set.ini", Utf16(L"[Font]\r\nName=" + c.stored + L"\r\n[Size]\r\nX=0x1BA\r\n"));
    settings::SettingsFile ini;
    EXPECT_EQ(ini.Read(settings::kFontName), c.expected);
    EXPECT_EQ(ini.Read(settings::kSizeX), 442);
  }
}

TEST_F(SettingsFileTest, AFileThatCannotBeTurnedUtf16IsLeftWholeAndTheErrorNamesIt) {
  const std::string stored = Sjis(L"[Font]\r\nName=HGS教科書体\r\n");
  WriteBytes(L"set.ini", stored);
  {
    testing_files::HeldFile held(L"set.ini");
    ASSERT_TRUE(held.Held());
    settings::SettingsFile ini;
    try {
      ini.Write(settings::kFontName, L"맑은 고딕");
      FAIL() << "the write was not refused";
    } catch (const forms::Error& e) {
      EXPECT_EQ(e.Message(), settings::SettingsPath() + L" に書き込めません");
    }
  }
  EXPECT_EQ(ReadBytes(L"set.ini"), stored);
  EXPECT_EQ(GetFileAttributesW(testing_files::BesideProgram(L"set.ini.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A folder that takes no new files (here: the temporary file's name is taken
// by a folder) still lets the file be turned UTF-16, in place.
TEST_F(SettingsFileTest, WhereNoTemporaryFileCanBeMadeTheFileTurnsUtf16InPlace) {
  Store(L"[Other]\r\nkey=値\r\n");
  ASSERT_TRUE(CreateDirectoryW(testing_files::BesideProgram(L"set.ini.tmp").c_str(), nullptr));
  settings::SettingsFile().Write(settings::kFontName, L"맑은 고딕");
  const std::string bytes = ReadBytes(L"set.ini");
  ASSERT_TRUE(HasUtf16Mark(bytes));
  EXPECT_NE(Utf16Text(bytes).find(L"[Other]\r\nkey=値\r\n"), std::wstring::npos);
  EXPECT_EQ(settings::SettingsFile().Read(settings::kFontName), L"맑은 고딕");
}

}  // namespace
