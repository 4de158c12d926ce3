// Long use of the display window in-process: thousands of resizes,
// show/hide cycles and word changes leave no GDI objects, windows or memory
// behind, and a very long word list loads whole.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h:
#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/main_form.h"
#include "display/texts.h"
#include "forms/application.h"
#include "display_fixture.h"
#include "gdi_objects.h"
#include "test_files.h"

namespace {

using test_gdi::GdiObjects;

BOOL CALLBACK CountWindow(HWND window, LPARAM param) {
  ++*reinterpret_cast<int*>(param);
  if (!GetParent(window)) EnumChildWindows(window, CountWindow, param);
  return TRUE;
}

// The windows of this thread, children included.
int ThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  // Wine leaves PrivateUsage at 0 and reports the private pages as pagefile use.
  return memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
}

// How long the long runs are: each resize or cycle costs a few milliseconds
// of Wine's window messages, so the suite runs a few thousand;
// MIHARUKA_LONG_RUN_CYCLES=10000 makes a measuring run.
int LongRunCount(int usual) {
  const char* wanted = std::getenv("MIHARUKA_LONG_RUN_CYCLES");
  const int count = wanted ? std::atoi(wanted) : 0;
  return count > 0 ? count : usual;
}

std::string Utf16File(const std::vector<std::u16string>& words) {
  std::string bytes = "\xFF\xFE";
  const auto append = [&bytes](char16_t unit) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  };
  for (const auto& word : words) {
    for (char16_t unit : word) append(unit);
    append(u'\r');
    append(u'\n');
  }
  return bytes;
}

class LongUseTest : public DisplayTest {
 protected:
  HFONT DisplayFont() const {
    return reinterpret_cast<HFONT>(SendMessageW(display::frmMain->edt.Handle(), WM_GETFONT, 0, 0));
  }
};

// The font a resize replaces stays valid until the edit box has been
// handed the new one; it is deleted by the resize after.
TEST_F(LongUseTest, EachResizeDeletesTheFontReplacedBeforeIt) {
  auto& form = Start();
  form.mnuShowClick();
  const int frame = form.Height() - form.ClientHeight();
  const bool counting = GdiObjects::CountWorks();
  form.SetHeight(200 + frame);
  application_->ProcessMessages();
  const int before = GdiObjects::Count();
  int stillAlive = 0;
  int sameHandle = 0;
  HFONT replacedBefore = nullptr;
  const int kResizes = LongRunCount(2000);
  for (int i = 0; i < kResizes; ++i) {
    const HFONT old = DisplayFont();
    // Alternating heights: every resize changes the font size.
    form.SetHeight((i % 2 ? 200 : 120) + frame);
    const HFONT now = DisplayFont();
    sameHandle += now == old;
    if (replacedBefore) stillAlive += GetObjectType(replacedBefore) != 0;
    replacedBefore = old;
    if (i % 100 == 0) application_->ProcessMessages();  // paint now and then
  }
  application_->ProcessMessages();
  EXPECT_EQ(sameHandle, 0);
  EXPECT_EQ(stillAlive, 0) << "fonts left behind by resizes";
  EXPECT_EQ(GetObjectType(DisplayFont()), static_cast<DWORD>(OBJ_FONT));
  if (counting) {
    const int after = GdiObjects::Count();
    std::printf("[ figures  ] GDI objects over %d resizes: %d -> %d\n", kResizes, before, after);
    EXPECT_LE(after, before + 2);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(LongUseTest, ShowHideCyclesAndWordChangesLeaveNothingBehind) {
  testing_files::WriteBytes(L"words.txt", Utf16File({u"薔薇", u"鬱"}));
  testing_files::WriteBytes(L"set.ini", "[Color]\r\nBack=255\r\nFore=65280\r\n");
  auto& form = Start();
  if (!GdiObjects::CountWorks()) GTEST_SKIP() << "no way to count this process's GDI objects here";
  const int kCycles = LongRunCount(300);
  constexpr int kWarmUp = 60;  // the heap grows in the first few dozen cycles, then stays
  const std::wstring settings = testing_files::BesideProgram(L"set.ini");
  const auto cycle = [&](int i) {
    // The background changes between showings, as after the settings dialog.
    WritePrivateProfileStringW(L"Color", L"Back", i % 2 ? L"255" : L"16711680", settings.c_str());
    form.mnuShowClick();
    form.SetBounds(10 + i % 50, 20 + i % 40, 300 + (i * 37) % 500, 100 + (i * 53) % 400);
    form.edt.SetText(i % 3 ? L"鬱" : L"薔薇は美しく散る");
    if (i % 10 == 0) application_->ProcessMessages();
    if (i % 20 == 0) {
      // Words: add one, and delete it again ten cycles later.
      form.edt.SetText(L"語" + std::to_wstring(i / 20));
      form.mnuAddClick();
    } else if (i % 20 == 10) {
      form.edt.SetText(L"語" + std::to_wstring(i / 20));
      form.mnuDeleteClick();
    }
    form.mnuShowClick();
  };
  for (int i = 0; i < kWarmUp; ++i) cycle(i);
  application_->ProcessMessages();
  const int gdiBefore = GdiObjects::Count();
  const int windowsBefore = ThreadWindows();
  const std::size_t memoryBefore = PrivateBytes();
  for (int i = kWarmUp; i < kWarmUp + kCycles; ++i) cycle(i);
  application_->ProcessMessages();
  const int gdiAfter = GdiObjects::Count();
  const int windowsAfter = ThreadWindows();
  const std::size_t memoryAfter = PrivateBytes();
  std::printf("[ figures  ] %d show/hide cycles, %d resizes, %d word adds and deletes: GDI objects %d -> %d, "
              "windows %d -> %d, private bytes %zu -> %zu\n",
              kCycles, kCycles, kCycles / 10, gdiBefore, gdiAfter, windowsBefore, windowsAfter, memoryBefore,
              memoryAfter);

  EXPECT_LE(gdiAfter, gdiBefore + 2);
  EXPECT_EQ(windowsAfter, windowsBefore);
  // After the warm-up the private bytes stay put; a leak of a couple of
  // kilobytes a cycle (a string, a bitmap, a file buffer) passes this.
  EXPECT_LT(memoryAfter, memoryBefore + (512u << 10));
  EXPECT_TRUE(errors_.empty());
  EXPECT_FALSE(form.Visible());
  // Every word added was deleted again: the list is what it was.
  EXPECT_EQ(testing_files::ReadBytes(L"words.txt"), Utf16File({u"薔薇", u"鬱"}));
  EXPECT_EQ(form.mnuWord->Count(), 5u);
}

// The facts strip measures its lines in fonts of its own at every resize
// and text; stroke order swaps the display's face. None of it stays.
TEST_F(LongUseTest, TheFactsStripAndStrokeOrderLeaveNothingBehind) {
  testing_files::WriteBytes(L"set.ini", "[Info]\r\nis=1\r\n[StrokeOrder]\r\nis=1\r\n");
  auto& form = Start();
  form.kanji.Data() = display::KanjiData(testing_files::BesideProgram(L"..\\kanjidic.dat"));
  if (!GdiObjects::CountWorks()) GTEST_SKIP() << "no way to count this process's GDI objects here";
  const int kCycles = LongRunCount(100);
  constexpr int kWarmUp = 30;
  const wchar_t* texts[] = {L"鬱", L"薔薇", L"一二三四五", L"あ", L""};
  const auto cycle = [&](int i) {
    form.mnuShowClick();
    form.SetBounds(10, 20, 300 + (i * 37) % 500, 100 + (i * 53) % 400);
    form.edt.SetText(texts[i % 5]);
    if (i % 7 == 0) form.mnuStrokeOrderClick();
    if (i % 10 == 0) application_->ProcessMessages();
    form.mnuShowClick();
  };
  for (int i = 0; i < kWarmUp; ++i) cycle(i);
  application_->ProcessMessages();
  const int gdiBefore = GdiObjects::Count();
  const int windowsBefore = ThreadWindows();
  for (int i = kWarmUp; i < kWarmUp + kCycles; ++i) cycle(i);
  application_->ProcessMessages();
  const int gdiAfter = GdiObjects::Count();
  std::printf("[ figures  ] %d cycles with the facts strip and stroke order: GDI objects %d -> %d\n", kCycles,
              gdiBefore, gdiAfter);
  EXPECT_LE(gdiAfter, gdiBefore + 2);
  EXPECT_EQ(ThreadWindows(), windowsBefore);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(LongUseTest, AHundredThousandWordsLoadWholeIntoListAndMenu) {
  std::vector<std::u16string> words;
  for (int i = 0; i < 100000; ++i) {
    std::u16string word(1, u'w');
    for (char digit : std::to_string(i)) word.push_back(static_cast<char16_t>(digit));
    words.push_back(std::move(word));
  }
  testing_files::WriteBytes(L"words.txt", Utf16File(words));
  auto& form = Start();
  EXPECT_TRUE(errors_.empty());
  ASSERT_TRUE(display::WordList);
  EXPECT_EQ(*display::WordList, words);
  ASSERT_EQ(form.mnuWord->Count(), 3u + words.size());
  EXPECT_EQ(form.mnuWord->Items(3).Caption(), L"w0");
  EXPECT_EQ(form.mnuWord->Items(3 + 99999).Caption(), L"w99999");
  // Picking the last word puts it on the display.
  form.mnuWord->Items(3 + 99999).Click();
  EXPECT_EQ(form.edt.Text(), L"w99999");
}

}  // namespace
