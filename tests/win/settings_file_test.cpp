// set.ini through the system's profile functions: what each stored text
// reads as, the file's code page, and refused writes.
#include <gtest/gtest.h>

#include <string>

#include "forms/code_page.h"
#include "forms/errors.h"
#include "settings/settings_file.h"
#include "test_files.h"

namespace {

using testing_files::ReadBytes;
using testing_files::Sjis;
using testing_files::WriteBytes;

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override { testing_files::Remove(L"set.ini"); }
  void TearDown() override { testing_files::Remove(L"set.ini"); }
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

}  // namespace
