// The strip's word lines in-process: the words of the text first, in its
// order, then the characters' lines as they always were; the glosses a
// line takes for its width; hidden with the answer; the dictionary opened
// only when the facts are on and a text asks, and said to be missing or
// damaged in one line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/font_size.h"
#include "display/main_form.h"
#include "forms/handles.h"
#include "forms/text_measure.h"
#include "kanji/kanji_facts.h"
#include "kanji/kanji_strip.h"
#include "kanji/word_data.h"
#include "display_fixture.h"
#include "process_memory.h"
#include "window_pixels.h"
#include "test_files.h"

namespace {

// Built beside the program (the tests run one folder below it); beside the
// tests lies tests/win/data/edict_words.txt compiled, a few words of ours.
std::wstring Built(const wchar_t* name) { return testing_files::BesideProgram(std::wstring(L"..\\") + name); }

class WordLinesTest : public DisplayTest {
 protected:
  display::TfrmMain& StartWithFacts(int width = 1200, int clientHeight = 700) {
    auto& form = Start();
    form.kanji.Data() = display::KanjiData(Built(L"kanjidic.dat"));
    form.mnuShowClick();
    form.SetBounds(0, 0, width, clientHeight + form.Height() - form.ClientHeight());
    form.mnuInfoClick();
    return form;
  }
  static std::vector<std::wstring> FactsOf(const std::wstring& text) {
    display::KanjiData data(Built(L"kanjidic.dat"));
    return display::KanjiStripLines(text, data);
  }
  static std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const auto& line : lines) text += (text.empty() ? L"" : L"\r\n") + line;
    return text;
  }
};

TEST_F(WordLinesTest, TheWordsComeFirstInTheTextsOrderThenTheCharactersAsAlways) {
  auto& form = StartWithFacts();
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> words;
  };
  const Case cases[] = {
      {L"昨日憂鬱", {L"昨日【きのう・さくじつ】 yesterday",
                   L"憂鬱【ゆううつ】 depression; melancholy; dejection; gloom; despondency"}},
      {L"憂鬱な昨日", {L"憂鬱【ゆううつ】 depression; melancholy; dejection; gloom; despondency",
                     L"昨日【きのう・さくじつ】 yesterday"}},
      {L"食べなかった", {L"食べなかった → 食べる【たべる】 to eat; to live on (e.g. a salary); to live off; to subsist on"}},
      {L"来なかった", {L"来なかった → 来る【くる】 to come (spatially or temporally); to approach; to arrive"}},
      // No word: the characters' lines alone, as before.
      {L"鬱", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form.edt.SetText(c.text);
    std::vector<std::wstring> expected = c.words;
    for (const auto& line : FactsOf(c.text)) expected.push_back(line);
    EXPECT_EQ(form.kanji.strip.Lines(), expected);
    EXPECT_EQ(form.kanji.strip.Text(), Joined(expected)) << "a screen reader reads what is shown";
  }
  EXPECT_TRUE(errors_.empty());
}

// The width of `text` in the strip's face at the readable minimum size,
// which the word lines are fitted at.
int WidthAtMinimum(display::TfrmMain& form, const std::wstring& text) {
  LOGFONTW face = form.kanji.strip.Font().LogFont(form.Dpi());
  face.lfHeight = -core::CharacterHeightForPoints(display::kStripMinimumPoints, form.Dpi());
  forms::TextMeasure measure;
  return measure.Width(face, text);
}

TEST_F(WordLinesTest, ALineTakesTheWholeGlossesItsCellHolds) {
  auto& form = StartWithFacts();
  const std::vector<std::wstring> glosses{L"depression", L"melancholy", L"dejection", L"gloom", L"despondency"};
  std::size_t previousCount = glosses.size() + 1;
  for (int width : {1400, 700, 420, 330}) {
    SCOPED_TRACE(testing::Message() << "window " << width << " wide");
    form.SetBounds(0, 0, width, form.Height());
    form.edt.SetText(L"憂鬱");
    const std::wstring line = form.kanji.strip.Lines().at(0);
    ASSERT_EQ(line.rfind(L"憂鬱【ゆううつ】 depression", 0), 0u) << "the head and the first gloss always";
    const auto grid = form.kanji.strip.Grid();
    ASSERT_GT(grid.columns, 0);
    const int cell = form.kanji.strip.Width() / grid.columns - 2 * MulDiv(6, form.Dpi(), 96);
    // Whole glosses: the line is the head and the first n of them.
    std::size_t count = 1;
    std::wstring built = L"憂鬱【ゆううつ】 depression";
    while (count < glosses.size() && built.size() < line.size()) built += L"; " + glosses[count++];
    EXPECT_EQ(line, built);
    // As many as fit: the next would not.
    if (count > 1) {
      EXPECT_LE(WidthAtMinimum(form, line), cell);
    }
    if (count < glosses.size()) {
      EXPECT_GT(WidthAtMinimum(form, line + L"; " + glosses[count]), cell);
    }
    EXPECT_LE(count, previousCount) << "a narrower strip holds no more glosses";
    previousCount = count;
  }
  EXPECT_LT(previousCount, glosses.size()) << "the narrowest window leaves some out";
}

// Typing repaints only the cells whose lines changed: whatever changed, the
// screen then shows what the whole strip painted anew shows.
TEST_F(WordLinesTest, AfterEachTypedTextTheScreenShowsTheWholeStripAsPaintedAnew) {
  auto& form = StartWithFacts(900, 420);
  const HWND strip = form.kanji.strip.Handle();
  // The words of the tests' dictionary: 昨日, 憂鬱, 食べる, 来る.
  const wchar_t* const texts[] = {
      L"昨日憂鬱",
      L"昨日食べた",          // the second word's line and the third character's change
      L"昨日食べなかった憂鬱",  // a word more: the lines after it move on
      L"昨日来なかった憂鬱",    // one word's line and one character's
      L"昨日来なかった",        // a word fewer
      L"憂鬱な昨日",            // every line new
      L"憂鬱な昨日は",          // nothing shown changes
      L"昨日",
  };
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(text);
    form.edt.SetText(text);
    UpdateWindow(strip);
    const auto shown = testing_pixels::Capture(strip, true);
    const auto whole = testing_pixels::Capture(strip);
    ASSERT_EQ(shown.width, whole.width);
    EXPECT_EQ(testing_pixels::Differing(shown.bgr, whole.bgr), 0u) << "pixels left from the text before";
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(WordLinesTest, AHiddenAnswerHidesTheWordsUntilItIsShown) {
  auto& form = StartWithFacts();
  form.edt.SetText(L"憂鬱");
  ASSERT_EQ(form.kanji.strip.Lines().size(), 3u);
  form.kanji.SetFactsHidden(true);
  EXPECT_EQ(form.kanji.strip.Lines(), (std::vector<std::wstring>{L"U+6182", L"U+9B31"}));
  form.kanji.SetFactsHidden(false);
  EXPECT_EQ(form.kanji.strip.Lines().at(0).substr(0, 8), L"憂鬱【ゆううつ】");
}

TEST_F(WordLinesTest, TheDictionaryIsOpenedOnlyWhenTheFactsAreOnAndATextAsks) {
  auto& form = Start();
  form.mnuShowClick();
  form.edt.SetText(L"憂鬱");
  EXPECT_FALSE(form.kanji.Words().Read()) << "not at start-up, nor with the facts off";
  form.edt.SetText(L"");
  form.mnuInfoClick();
  EXPECT_FALSE(form.kanji.Words().Read()) << "nothing to describe yet";
  form.edt.SetText(L"憂鬱");
  EXPECT_TRUE(form.kanji.Words().Read());
}

TEST_F(WordLinesTest, AMissingOrDamagedDictionarySaysSoInOneLineAndTheCharactersStay) {
  const std::wstring damaged = testing_files::BesideProgram(L"damaged-dictionary.dat");
  const std::wstring empty = testing_files::BesideProgram(L"empty-dictionary.dat");
  testing_files::WriteBytes(L"damaged-dictionary.dat", std::string("MHDICT\0\0\1\0\0\0", 12) + std::string(64, 'x'));
  testing_files::WriteBytes(L"empty-dictionary.dat", "");
  struct Case {
    const char* label;
    std::wstring path;
    const wchar_t* notice;
  };
  const Case cases[] = {
      {"absent", testing_files::BesideProgram(L"no-such-dictionary.dat"), L"単語の辞書ファイルがありません"},
      {"damaged", damaged, L"単語の辞書ファイルが壊れています"},
      {"empty", empty, L"単語の辞書ファイルが壊れています"},
  };
  auto& form = StartWithFacts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    form.kanji.Words() = display::WordData(c.path);
    form.edt.SetText(L"憂鬱");
    std::vector<std::wstring> expected{c.notice};
    for (const auto& line : FactsOf(L"憂鬱")) expected.push_back(line);
    EXPECT_EQ(form.kanji.strip.Lines(), expected);
    form.edt.SetText(L"");
  }
  EXPECT_TRUE(errors_.empty());
  testing_files::Remove(L"damaged-dictionary.dat");
  testing_files::Remove(L"empty-dictionary.dat");
}

// The table checks the mapped bytes once and then reads them where they
// lie: while it holds them, no other program may open the file to write
// (reading it stays allowed), and the file is let go with the table.
TEST(WordDataFile, NoOtherProgramMayWriteTheDictionaryWhileItIsMapped) {
  const std::wstring held = testing_files::BesideProgram(L"held-dictionary.dat");
  ASSERT_TRUE(CopyFileW(testing_files::BesideProgram(L"dictionary.dat").c_str(), held.c_str(), FALSE))
      << "error " << GetLastError();
  DWORD error = 0;
  const auto openFor = [&](DWORD access, DWORD share) {
    forms::UniqueFile file(
        CreateFileW(held.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    error = file ? 0 : GetLastError();
    return file;
  };
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  {
    display::WordData data(held);
    ASSERT_EQ(data.Get().State(), core::KanjiDataState::kOk);
    EXPECT_FALSE(openFor(GENERIC_WRITE, kShareAll)) << "opened for writing while mapped";
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(openFor(GENERIC_READ | GENERIC_WRITE, kShareAll)) << "opened for reading and writing while mapped";
    EXPECT_TRUE(openFor(GENERIC_READ, FILE_SHARE_READ)) << "another reader is refused, error " << error;
    EXPECT_FALSE(data.Get().Entries(u"憂鬱").empty());
  }
  EXPECT_TRUE(openFor(GENERIC_WRITE, kShareAll)) << "still held after the table is gone, error " << error;
  testing_files::RemoveFile(held);
}

TEST_F(WordLinesTest, TheWholeDictionaryIsReadWhereItLiesWithinAMegabyteOfPrivateMemory) {
  auto& form = StartWithFacts();
  form.edt.SetText(L"鬱国");  // warms up what any text costs: fonts, the facts
  const std::size_t before = testing_memory::PrivateBytes();
  form.kanji.Words() = display::WordData(Built(L"dictionary.dat"));
  form.edt.SetText(L"憂鬱");
  ASSERT_EQ(form.kanji.Words().Get().State(), core::KanjiDataState::kOk);
  const std::size_t after = testing_memory::PrivateBytes();
  std::printf("[ figures  ] private bytes with the dictionary in use: %zu -> %zu (%+lld KiB)\n", before, after,
              (static_cast<long long>(after) - static_cast<long long>(before)) / 1024);
  EXPECT_LE(after, before + (1u << 20)) << "its pages are the file's, not private";
  EXPECT_EQ(form.kanji.strip.Lines().at(0).rfind(L"憂鬱【ゆううつ】 depression", 0), 0u);
}

}  // namespace
