// Studying on the display window: the Study submenu with the sets' sizes,
// a set chosen and gone through with the keys and the wheel, the caption,
// the read-only box, the hidden answer and its reveal, the known marks in
// known.txt, and [Study] in set.ini: written only by studying, read back
// with its fallbacks, and resumed at the same card after a restart.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/study_set.h"
#include "kanji/kanji_facts.h"
#include "display/main_form.h"
#include "forms/code_page.h"
#include "forms/error_boundary.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "display_fixture.h"
#include "test_files.h"

namespace {

using core::StudySet;

// The menu's items before the sets: the review, the record and a separator.
constexpr std::size_t kSetsFrom = 3;
// The menu's items after the sets: separator, order, shuffled, hide, skip,
// separator, stop.
constexpr std::size_t kInOrderItem = core::kStudySetCount + 1;
constexpr std::size_t kShuffledItem = kInOrderItem + 1;
constexpr std::size_t kHideItem = kInOrderItem + 2;
constexpr std::size_t kSkipItem = kInOrderItem + 3;
constexpr std::size_t kStopItem = kInOrderItem + 5;

std::wstring BuiltKanjiData() { return testing_files::BesideProgram(L"..\\kanjidic.dat"); }

std::wstring CardOf(char32_t c) { return forms::FromU16(std::u16string(1, static_cast<char16_t>(c))); }

std::wstring WindowText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

class StudyTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    testing_files::Remove(L"known.txt");
  }
  void TearDown() override {
    DisplayTest::TearDown();
    testing_files::Remove(L"known.txt");
  }
  display::TfrmMain& StartWithData(const char* ini = nullptr) {
    auto& form = Start(ini);
    form.kanji.Data() = display::KanjiData(BuiltKanjiData());
    if (form.kanji.Data().Table().State() != core::KanjiDataState::kOk) ADD_FAILURE() << "no kanjidic.dat built";
    return form;
  }
  // The sets and the study's items, after the review's and the record's
  // items and their line.
  static forms::TMenuItem& Item(display::TfrmMain& form, std::size_t index) {
    return form.study.Menu()->Items(kSetsFrom + index);
  }
  // A click as the menu gives it: an error is shown, not thrown at the test.
  void Choose(display::TfrmMain& form, std::size_t index) {
    forms::CallGuarded(*application_, [&] { Item(form, index).Click(); });
  }
  // The menu as it opens.
  static void Open(display::TfrmMain& form) { form.study.Menu()->OnPopup(); }
  static void Key(display::TfrmMain& form, WPARAM key) {
    SendMessageW(form.edt.Handle(), WM_KEYDOWN, key, 0);
    // The character the key makes, as TranslateMessage would post it.
    if (key == VK_SPACE || key == 'K' || key == VK_BACK) {
      SendMessageW(form.edt.Handle(), WM_CHAR, key == 'K' ? L'k' : key, 0);
    }
  }
  static void Wheel(display::TfrmMain& form, int delta) {
    SendMessageW(form.edt.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
  }
  static bool ReadOnly(display::TfrmMain& form) {
    return (GetWindowLongW(form.edt.Handle(), GWL_STYLE) & ES_READONLY) != 0;
  }
  static std::wstring Caption(display::TfrmMain& form) { return WindowText(form.Handle()); }
  static std::wstring Usual() { return forms::LoadText(IDS_MAIN_CAPTION); }
  std::vector<char32_t> Order(StudySet set) {
    return core::StudyOrder(frmMainData(), set);
  }
  static const core::KanjiTable& frmMainData() { return display::frmMain->kanji.Data().Table(); }
};

TEST_F(StudyTest, TheMenuNamesEachSetWithItsSizeAndGreysWhatCannotBeChosen) {
  auto& form = StartWithData();
  forms::SetTextLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  Open(form);
  EXPECT_EQ(form.study.Menu()->Caption(), L"学習(&L)");
  // Directly after the Words submenu.
  const auto& root = form.pm.Items();
  for (std::size_t i = 0; i + 1 < root.Count(); ++i) {
    if (&root.Items(i) == form.mnuWord) {
      EXPECT_EQ(&root.Items(i + 1), form.study.Menu());
    }
  }
  EXPECT_EQ(Item(form, 0).Caption(), L"保存した単語（0字）(&W)");
  EXPECT_FALSE(Item(form, 0).Enabled()) << "no saved words";
  EXPECT_EQ(Item(form, 1).Caption(), L"小学1年（80字）(&1)");
  EXPECT_EQ(Item(form, 7).Caption(), L"常用漢字（2136字）(&J)");
  EXPECT_EQ(Item(form, 8).Caption(), L"人名用漢字（863字）(&N)");
  EXPECT_EQ(Item(form, 12).Caption(), L"旧JLPT 1級（1207字）");
  EXPECT_EQ(Item(form, 15).Caption(), L"よく使う2500字（2500字）");
  EXPECT_TRUE(Item(form, 1).Enabled());
  EXPECT_TRUE(Item(form, kInOrderItem).Checked());
  EXPECT_FALSE(Item(form, kShuffledItem).Checked());
  EXPECT_FALSE(Item(form, kStopItem).Enabled()) << "no set is being gone through";
  form.mnuShowClick();
  form.mnuShowClick();
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini").find("[Study]"), std::string::npos)
      << "set.ini is written only when the user studies";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, ChoosingASetShowsItsFirstCardReadOnlyWithTheSetAndPositionInTheCaption) {
  auto& form = StartWithData();
  const std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  ASSERT_EQ(grade1.size(), 80u);
  Item(form, 1).Click();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), CardOf(grade1[0]));
  EXPECT_TRUE(ReadOnly(form));
  EXPECT_EQ(Caption(form), L"小学1年 1/80 - " + Usual());
  Open(form);
  EXPECT_TRUE(Item(form, 1).Checked());
  EXPECT_TRUE(Item(form, kStopItem).Enabled());
  EXPECT_NE(testing_files::ReadBytes(L"set.ini").find("[Study]\r\nSet=Grade1\r\n"), std::string::npos);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, KeysAndTheWheelMoveWithoutWrapping) {
  auto& form = StartWithData();
  const std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  Item(form, 1).Click();
  const struct {
    const char* label;
    std::function<void()> act;
    std::size_t position;
  } steps[] = {
      {"right", [&] { Key(form, VK_RIGHT); }, 1},
      {"page down", [&] { Key(form, VK_NEXT); }, 2},
      {"left", [&] { Key(form, VK_LEFT); }, 1},
      {"page up", [&] { Key(form, VK_PRIOR); }, 0},
      {"left at the first card", [&] { Key(form, VK_LEFT); }, 0},
      {"end", [&] { Key(form, VK_END); }, 79},
      {"right at the last card", [&] { Key(form, VK_RIGHT); }, 79},
      {"home", [&] { Key(form, VK_HOME); }, 0},
      {"wheel down", [&] { Wheel(form, -WHEEL_DELTA); }, 1},
      {"wheel up", [&] { Wheel(form, WHEEL_DELTA); }, 0},
      {"space with the answer shown", [&] { Key(form, VK_SPACE); }, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    step.act();
    EXPECT_EQ(form.study.Position(), step.position);
    EXPECT_EQ(form.edt.Text(), CardOf(grade1[step.position])) << "the box holds the card, no typed character";
    EXPECT_EQ(Caption(form), L"小学1年 " + std::to_wstring(step.position + 1) + L"/80 - " + Usual());
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, AHiddenAnswerShowsTheCodePointUntilSpaceRevealsTheFacts) {
  auto& form = StartWithData();
  form.mnuInfoClick();
  Item(form, kHideItem).Click();
  Item(form, 1).Click();
  const std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  ASSERT_EQ(form.kanji.strip.Lines().size(), 1u);
  EXPECT_EQ(form.kanji.strip.Lines()[0], forms::FromU16(core::CodePointText(grade1[0])));
  Key(form, VK_SPACE);
  EXPECT_EQ(form.study.Position(), 0u) << "the first Space reveals";
  ASSERT_EQ(form.kanji.strip.Lines().size(), 1u);
  EXPECT_NE(form.kanji.strip.Lines()[0].find(L"小1"), std::wstring::npos) << form.kanji.strip.Lines()[0];
  Key(form, VK_SPACE);
  EXPECT_EQ(form.study.Position(), 1u) << "the second moves on";
  EXPECT_EQ(form.kanji.strip.Lines()[0], forms::FromU16(core::CodePointText(grade1[1])));
  EXPECT_NE(testing_files::ReadBytes(L"set.ini").find("HideAnswer=1"), std::string::npos);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, KMarksACardKnownInKnownTxtAndTheCaptionCountsTheKnown) {
  auto& form = StartWithData();
  const std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  Item(form, 1).Click();
  Key(form, VK_RIGHT);
  Key(form, 'K');
  EXPECT_EQ(Caption(form), L"小学1年 2/80 覚えた 1 - " + Usual());
  const std::u16string card(1, static_cast<char16_t>(grade1[1]));
  std::string expected = "\xFF\xFE";
  expected.append(reinterpret_cast<const char*>(card.data()), 2);
  expected.append("\r\0\n\0", 4);
  EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), expected);
  EXPECT_EQ(form.edt.Text(), CardOf(grade1[1])) << "K typed nothing";

  // Skipping the known card: from the first card Right goes to the third.
  Item(form, kSkipItem).Click();
  Key(form, VK_HOME);
  Key(form, VK_RIGHT);
  EXPECT_EQ(form.study.Position(), 2u);
  EXPECT_EQ(Caption(form), L"小学1年 3/80 覚えた 1 - " + Usual()) << "the position counts every card";

  // Unmarked again.
  Key(form, VK_LEFT);
  EXPECT_EQ(form.study.Position(), 0u);
  Item(form, kSkipItem).Click();
  Key(form, VK_RIGHT);
  Key(form, 'K');
  EXPECT_EQ(Caption(form), L"小学1年 2/80 - " + Usual());
  EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), "\xFF\xFE");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, BackspaceStopsStudyingAndTheBoxIsEditableWithTheCardsText) {
  auto& form = StartWithData();
  const std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  Item(form, 1).Click();
  Key(form, VK_RIGHT);
  Key(form, VK_BACK);
  EXPECT_FALSE(form.study.Active());
  EXPECT_FALSE(ReadOnly(form));
  EXPECT_EQ(form.edt.Text(), CardOf(grade1[1])) << "the Backspace deleted nothing";
  EXPECT_EQ(Caption(form), Usual());
  const std::string ini = testing_files::ReadBytes(L"set.ini");
  EXPECT_NE(ini.find("Set=\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Grade1=2\r\n"), std::string::npos) << ini;
  // Keys are the box's again.
  Key(form, VK_RIGHT);
  EXPECT_EQ(Caption(form), Usual());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, HiddenAndShownAgainOrRestartedTheStudyGoesOnAtTheSameCard) {
  std::wstring card;
  {
    auto& form = StartWithData();
    Item(form, kShuffledItem).Click();
    Item(form, 7).Click();  // 常用漢字
    const std::vector<char32_t> inOrder = Order(StudySet::kJouyou);
    ASSERT_EQ(inOrder.size(), 2136u);
    for (int i = 0; i < 5; ++i) Key(form, VK_RIGHT);
    card = form.edt.Text();
    EXPECT_NE(card, CardOf(inOrder[5])) << "shuffled, not in order";
    form.Close();  // what Esc does
    EXPECT_FALSE(form.Visible());
    form.mnuShowClick();
    EXPECT_EQ(form.edt.Text(), card);
    EXPECT_EQ(form.study.Position(), 5u);
    form.Close();
  }
  application_.reset();
  // A fresh start with the set.ini left behind: the same set, order and card.
  auto& form = StartWithData();
  form.mnuShowClick();
  EXPECT_TRUE(form.study.Active());
  EXPECT_EQ(form.study.Position(), 5u);
  EXPECT_EQ(form.edt.Text(), card);
  EXPECT_TRUE(ReadOnly(form));
  EXPECT_EQ(Caption(form), L"常用漢字 6/2136 - " + Usual());
  const std::string ini = testing_files::ReadBytes(L"set.ini");
  EXPECT_NE(ini.find("Order=Shuffled"), std::string::npos) << ini;
  EXPECT_NE(ini.find("JouyouSeed="), std::string::npos) << ini;
  EXPECT_NE(ini.find("Jouyou=6"), std::string::npos) << ini;
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, NotResidentTheWindowShowsAtStartWithTheStudyGoingOn) {
  // The program's own kanjidic.dat, read as the window is made.
  ASSERT_TRUE(CopyFileW(BuiltKanjiData().c_str(), testing_files::BesideProgram(L"kanjidic.dat").c_str(), FALSE));
  auto& form = Start("[Jotyu]\r\nis=0\r\n[Study]\r\nSet=Grade1\r\nGrade1=3\r\n");
  EXPECT_TRUE(form.study.Active());
  EXPECT_EQ(form.study.Position(), 2u);
  EXPECT_EQ(form.edt.Text(), L"人");  // 日, 一, 人: the most used come first
  EXPECT_EQ(Caption(form), L"小学1年 3/80 - " + Usual());
  application_.reset();
  testing_files::Remove(L"kanjidic.dat");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, DamagedStudyValuesFallBackToTheDefaults) {
  const struct {
    const char* label;
    const char* ini;
    bool active;
    std::size_t position;
  } cases[] = {
      {"no section", "", false, 0},
      {"an unknown set", "[Study]\r\nSet=Grade7\r\nGrade7=3\r\n", false, 0},
      {"a set's name in another case", "[Study]\r\nSet=grade1\r\n", false, 0},
      {"a position past the end is the last card", "[Study]\r\nSet=Grade1\r\nGrade1=500\r\n", true, 79},
      {"a position that is no number is the first", "[Study]\r\nSet=Grade1\r\nGrade1=abc\r\n", true, 0},
      {"a position below 1 is the first", "[Study]\r\nSet=Grade1\r\nGrade1=-4\r\n", true, 0},
      {"a damaged order is in order, switches off",
       "[Study]\r\nSet=Grade1\r\nGrade1=3\r\nOrder=Sideways\r\nHideAnswer=yes\r\nSkipKnown=x\r\n", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& form = StartWithData(c.ini);
    form.mnuShowClick();
    EXPECT_EQ(form.study.Active(), c.active);
    if (c.active) {
      EXPECT_EQ(form.study.Position(), c.position);
      EXPECT_EQ(form.edt.Text(), CardOf(Order(StudySet::kGrade1)[c.position])) << "in order";
      EXPECT_TRUE(form.study.Revealed()) << "the answer is not hidden";
    } else {
      EXPECT_FALSE(ReadOnly(form));
      EXPECT_EQ(Caption(form), Usual());
    }
    Open(form);
    EXPECT_TRUE(Item(form, kInOrderItem).Checked());
    EXPECT_FALSE(Item(form, kHideItem).Checked());
    EXPECT_FALSE(Item(form, kSkipItem).Checked());
    application_.reset();
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, TheSavedWordsAreASetAndADamagedKnownTxtIsReadAsTheWordListIs) {
  // words.txt in UTF-8 with its mark; known.txt in UTF-16 big-endian.
  testing_files::WriteBytes(L"words.txt", "\xEF\xBB\xBF薔薇\r\n鬱\r\n憂鬱\r\n");
  testing_files::WriteBytes(L"known.txt", std::string("\xFE\xFF\x9B\x31\x00\r\x00\n", 8));
  auto& form = StartWithData();
  Open(form);
  EXPECT_TRUE(Item(form, 0).Enabled());
  EXPECT_EQ(Item(form, 0).Caption(), L"保存した単語（3字）(&W)");
  Item(form, 0).Click();
  EXPECT_EQ(form.edt.Text(), L"薔薇");
  EXPECT_EQ(Caption(form), L"保存した単語 1/3 覚えた 1 - " + Usual());
  Item(form, kSkipItem).Click();
  Key(form, VK_RIGHT);
  EXPECT_EQ(form.edt.Text(), L"憂鬱") << "鬱 is known";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StudyTest, AKnownTxtThatCannotBeWrittenIsSaidAsTheWordListsErrorsAre) {
  auto& form = StartWithData();
  Item(form, 1).Click();
  // A folder where the file should be: it can be neither replaced nor written.
  CreateDirectoryW(testing_files::BesideProgram(L"known.txt").c_str(), nullptr);
  Key(form, 'K');
  RemoveDirectoryW(testing_files::BesideProgram(L"known.txt").c_str());
  ASSERT_EQ(errors_.size(), 1u);
  // The word list's own texts: the file that cannot be made, or the write that failed.
  const bool named = errors_[0].find(L"known.txt") != std::wstring::npos &&
                     errors_[0].find(L"作成できません") != std::wstring::npos;
  EXPECT_TRUE(named || errors_[0] == forms::LoadText(IDS_STREAM_WRITE_ERROR)) << errors_[0];
}

}  // namespace

namespace {

std::string Utf16File(const std::vector<std::u16string>& lines) {
  std::string bytes = "\xFF\xFE";
  for (const std::u16string& line : lines) {
    bytes.append(reinterpret_cast<const char*>(line.data()), line.size() * 2);
    bytes.append("\r\0\n\0", 4);
  }
  return bytes;
}

// known.txt that another program holds while a set is chosen cannot be
// read: the error is said, no study starts half way, and the marks are not
// taken as none. Once the file is free, choosing again reads it, and K adds
// to what it held; K while it is held again marks nothing.
TEST_F(StudyTest, AKnownTxtThatCannotBeReadIsNeverTakenAsEmptyNorWrittenOver) {
  const std::string marks = Utf16File({u"一", u"二", u"三"});
  testing_files::WriteBytes(L"known.txt", marks);
  auto& form = StartWithData();
  const std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  form.mnuShowClick();
  form.edt.SetText(L"薔薇");
  {
    testing_files::HeldFile held(L"known.txt");
    ASSERT_TRUE(held.Held());
    Choose(form, 1);
  }
  ASSERT_EQ(errors_.size(), 1u) << "the read's error";
  EXPECT_FALSE(form.study.Active()) << "no half-started study";
  EXPECT_FALSE(ReadOnly(form));
  EXPECT_EQ(form.edt.Text(), L"薔薇");
  EXPECT_EQ(Caption(form), Usual());
  Key(form, 'K');
  EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), marks) << "K is no study key without a study";

  Item(form, 1).Click();
  ASSERT_TRUE(form.study.Active());
  EXPECT_EQ(Caption(form), L"小学1年 1/80 覚えた 3 - " + Usual());
  const std::u16string first(1, static_cast<char16_t>(grade1[0]));
  ASSERT_TRUE(first != u"一" && first != u"二" && first != u"三") << "the first card is not known yet";
  Key(form, 'K');
  EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), Utf16File({u"一", u"二", u"三", first}));
  EXPECT_EQ(Caption(form), L"小学1年 1/80 覚えた 4 - " + Usual());
  {
    testing_files::HeldFile held(L"known.txt");
    ASSERT_TRUE(held.Held());
    Key(form, VK_RIGHT);
    Key(form, 'K');
  }
  EXPECT_EQ(errors_.size(), 2u) << "the write's error";
  EXPECT_EQ(Caption(form), L"小学1年 2/80 覚えた 4 - " + Usual()) << "no mark was made";
  EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), Utf16File({u"一", u"二", u"三", first}));
}

// The saved words' set follows the word list while it is gone through: a
// deleted word leaves the set (the position stays on the card that takes
// its place, or the new last), an added word joins the end, and the known
// count is the set's known cards, whatever was marked before.
TEST_F(StudyTest, TheSavedWordsSetFollowsTheWordList) {
  const struct {
    const char* label;
    std::vector<std::u16string> words;
    std::vector<std::u16string> known;
    std::size_t at;  // the card shown (from 0) when the shown word is deleted
    std::wstring shown;
    std::wstring caption;  // before the usual caption
  } rows[] = {
      {"the last card", {u"薔薇", u"憂鬱"}, {u"憂鬱"}, 1, L"薔薇", L"保存した単語 1/1"},
      {"the first card", {u"薔薇", u"憂鬱", u"鬱"}, {u"鬱"}, 0, L"憂鬱", L"保存した単語 1/2 覚えた 1"},
      {"a middle card", {u"薔薇", u"憂鬱", u"鬱"}, {u"薔薇", u"憂鬱"}, 1, L"鬱", L"保存した単語 2/2 覚えた 1"},
      // The menu deletes the first word equal to the box's text: an earlier
      // copy of the card shown, which stays shown.
      {"an earlier copy", {u"薔薇", u"憂鬱", u"薔薇"}, {}, 2, L"薔薇", L"保存した単語 2/2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    testing_files::WriteBytes(L"words.txt", Utf16File(row.words));
    testing_files::WriteBytes(L"known.txt", Utf16File(row.known));
    auto& form = StartWithData();
    Item(form, 0).Click();
    for (std::size_t i = 0; i < row.at; ++i) Key(form, VK_RIGHT);
    ASSERT_EQ(form.study.Position(), row.at);
    form.mnuDeleteClick();
    EXPECT_EQ(form.edt.Text(), row.shown);
    EXPECT_EQ(Caption(form), row.caption + L" - " + Usual());
    EXPECT_EQ(form.study.Size(), row.words.size() - 1);
    // K marks the card shown, and the count follows.
    const bool wasKnown = std::find(row.known.begin(), row.known.end(), forms::ToU16(row.shown)) != row.known.end();
    Key(form, 'K');
    const bool known = testing_files::ReadBytes(L"known.txt").find(
                           std::string(reinterpret_cast<const char*>(forms::ToU16(row.shown).data()),
                                       row.shown.size() * 2)) != std::string::npos;
    EXPECT_NE(known, wasKnown);
    EXPECT_EQ(Caption(form).find(L"-1"), std::wstring::npos) << forms::ToU16(Caption(form)).size();
    EXPECT_TRUE(errors_.empty());
    application_.reset();
  }
}

TEST_F(StudyTest, AWordAddedJoinsTheSetsEndAndTheLastWordDeletedEndsTheStudy) {
  testing_files::WriteBytes(L"words.txt", Utf16File({u"薔薇"}));
  auto& form = StartWithData();
  Item(form, 0).Click();
  EXPECT_EQ(Caption(form), L"保存した単語 1/1 - " + Usual());
  form.mnuAddClick();  // the card shown, saved again
  EXPECT_EQ(Caption(form), L"保存した単語 1/2 - " + Usual());
  Key(form, VK_END);
  EXPECT_EQ(form.edt.Text(), L"薔薇");
  EXPECT_EQ(form.study.Position(), 1u);
  form.mnuDeleteClick();
  form.mnuDeleteClick();
  EXPECT_FALSE(form.study.Active()) << "nothing left to go through";
  EXPECT_FALSE(ReadOnly(form));
  EXPECT_EQ(Caption(form), Usual());
  EXPECT_TRUE(errors_.empty());
}

// High-resolution wheels and touchpads send parts of a notch: the parts add
// up to one card a notch, and a turn the other way starts afresh.
TEST_F(StudyTest, TheWheelMovesOneCardAWholeNotch) {
  const struct {
    const char* label;
    std::vector<int> deltas;
    std::size_t position;  // from card 3 (index 2)
  } rows[] = {
      {"half a notch", {-60}, 2},
      {"two halves", {-60, -60}, 3},
      {"quarters", {-30, -30, -30, -30}, 3},
      {"two notches at once", {-240}, 4},
      {"half back, half on", {60, -60}, 2},
      {"a notch up in halves", {60, 60}, 1},
  };
  auto& form = StartWithData();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Item(form, 1).Click();
    Key(form, VK_HOME);
    Key(form, VK_RIGHT);
    Key(form, VK_RIGHT);
    // A whole notch each way leaves nothing over from the row before.
    Wheel(form, -WHEEL_DELTA);
    Wheel(form, WHEEL_DELTA);
    ASSERT_EQ(form.study.Position(), 2u);
    for (const int delta : row.deltas) Wheel(form, delta);
    EXPECT_EQ(form.study.Position(), row.position);
  }
  EXPECT_TRUE(errors_.empty());
}

// A set is started whole or not at all: when set.ini cannot be written for
// the shuffled order's seed, the set being gone through goes on as it was
// (its caption, its cards, its card), and so does its order.
TEST_F(StudyTest, ASeedThatCannotBeStoredLeavesTheSetAndOrderAsTheyWere) {
  auto& form = StartWithData("[Study]\r\nOrder=Shuffled\r\nGrade1Seed=12345\r\n");
  std::vector<char32_t> grade1 = Order(StudySet::kGrade1);
  core::FixedShuffle(grade1, 12345u);
  Item(form, 1).Click();
  Key(form, VK_RIGHT);
  ASSERT_EQ(form.edt.Text(), CardOf(grade1[1]));
  const std::wstring caption = Caption(form);
  {
    testing_files::HeldFile held(L"set.ini");
    ASSERT_TRUE(held.Held());
    Choose(form, 2);             // 小学2年: its seed is made and stored
    Choose(form, kInOrderItem);  // the order is stored
  }
  EXPECT_GE(errors_.size(), 2u);
  EXPECT_EQ(form.study.Set(), StudySet::kGrade1);
  EXPECT_EQ(Caption(form), caption);
  EXPECT_EQ(form.edt.Text(), CardOf(grade1[1]));
  Key(form, VK_RIGHT);
  EXPECT_EQ(form.edt.Text(), CardOf(grade1[2])) << "the cards are still 小学1年's, shuffled";
  Open(form);
  EXPECT_TRUE(Item(form, kShuffledItem).Checked());
}

}  // namespace

namespace {

// K as the keyboard gives it: to the focused box, through the message loop
// (which makes the character the key types, too).
void PressK(display::TfrmMain& form, forms::TApplication& application) {
  SetFocus(form.edt.Handle());
  ASSERT_EQ(GetFocus(), form.edt.Handle());
  PostMessageW(GetFocus(), WM_KEYDOWN, 'K', 1);
  application.ProcessMessages();
}

// known.txt as other programs write it: read whole in its encoding, the
// caption counts its marks, and K adds the card shown in that encoding, so
// the other programs go on reading it. 小学1年 starts at 日; 一 and 二 are
// in the set.
TEST_F(StudyTest, KnownTxtIsReadInItsEncodingAndKWritesItInTheSame) {
  const struct {
    const char* label;
    std::string before;
    std::string after;  // once K marked 日
  } rows[] = {
      {"UTF-8 without a mark, as Notepad writes it", "\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n",
       "\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n\xE6\x97\xA5\r\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n",
       "\xEF\xBB\xBF\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n\xE6\x97\xA5\r\n"},
      {"the ANSI code page (932)", "\x88\xEA\r\n\x93\xF1\r\n", "\x88\xEA\r\n\x93\xF1\r\n\x93\xFA\r\n"},
      {"UTF-16BE with its mark", std::string("\xFE\xFF\x4E\x00\0\r\0\n\x4E\x8C\0\r\0\n", 14),
       std::string("\xFE\xFF\x4E\x00\0\r\0\n\x4E\x8C\0\r\0\n\x65\xE5\0\r\0\n", 20)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    testing_files::WriteBytes(L"known.txt", row.before);
    auto& form = StartWithData();
    Item(form, 1).Click();
    application_->ProcessMessages();
    ASSERT_EQ(form.edt.Text(), L"日");
    EXPECT_EQ(Caption(form), L"小学1年 1/80 覚えた 2 - " + Usual());
    PressK(form, *application_);
    EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), row.after);
    EXPECT_EQ(Caption(form), L"小学1年 1/80 覚えた 3 - " + Usual());
    EXPECT_EQ(form.edt.Text(), L"日") << "K typed nothing";
    application_.reset();
  }
  EXPECT_TRUE(errors_.empty());
}

// A known.txt that does not decode whole is damaged: the set is studied
// without its marks and the usual box says so; K then marks nothing and
// says that it was not saved, the file left as it was. Mended meanwhile,
// the file is read again at K and the mark joins the marks it holds.
TEST_F(StudyTest, ADamagedKnownTxtIsSaidItsMarksUnusedAndKNeverWritesOverIt) {
  const std::string mended = "\xEF\xBB\xBF\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n";
  const struct {
    const char* label;
    std::string bytes;
  } rows[] = {
      {"UTF-8 with its mark and a cut sequence at the end", "\xEF\xBB\xBF\xE4\xB8\x80\r\n\xE4\xBA\x8C\r\n\xC3"},
      {"U+0000 in UTF-16LE", std::string("\xFF\xFE\x00\x4E\0\0\x8C\x4E", 8)},
      {"Shift-JIS cut in a character", "\x88\xEA\r\n\x93"},
  };
  const std::wstring path = testing_files::BesideProgram(L"known.txt");
  const std::wstring damaged =
      forms::ErrorBoxText(forms::FormatMessageWithPath(forms::LoadText(IDS_KNOWN_DAMAGED), path));
  const std::wstring notSaved =
      forms::ErrorBoxText(forms::FormatMessageWithPath(forms::LoadText(IDS_KNOWN_NOT_SAVED), path));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    errors_.clear();
    testing_files::WriteBytes(L"known.txt", row.bytes);
    auto& form = StartWithData();
    Item(form, 1).Click();
    application_->ProcessMessages();
    ASSERT_TRUE(form.study.Active()) << "the set is studied without the marks";
    EXPECT_EQ(Caption(form), L"小学1年 1/80 - " + Usual());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], damaged);

    PressK(form, *application_);
    EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), row.bytes) << "never written over";
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[1], notSaved);
    EXPECT_EQ(Caption(form), L"小学1年 1/80 - " + Usual()) << "no mark was made";
    EXPECT_EQ(form.edt.Text(), L"日") << "K typed nothing";

    testing_files::WriteBytes(L"known.txt", mended);
    PressK(form, *application_);
    EXPECT_EQ(testing_files::ReadBytes(L"known.txt"), mended + "\xE6\x97\xA5\r\n");
    EXPECT_EQ(Caption(form), L"小学1年 1/80 覚えた 3 - " + Usual());
    EXPECT_EQ(errors_.size(), 2u);
    application_.reset();
  }
}

}  // namespace
