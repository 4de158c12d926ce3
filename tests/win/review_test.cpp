// The daily review on the display window, driven with keys through the
// message loop: the study submenu's first item with its count, a card's
// front and its answer with the choices at the head of the strip, answers
// written to reviews.csv one whole line each, Ctrl+Z taking the last one
// back while the log is as the program left it, a log another program
// holds, a torn last line, and set.ini left as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/review/review_log.h"
#include "core/study_set.h"
#include "display/main_form.h"
#include "forms/code_page.h"
#include "forms/error_boundary.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "kanji/kanji_facts.h"
#include "resources/resource_ids.h"
#include "settings/word_file.h"
#include "display_fixture.h"
#include "test_files.h"

namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-12-18 10:00 JST.
constexpr std::int64_t kNow = 1'797'555'600'000;
const std::string kHeader = "card_id,review_time,review_rating,review_state,review_duration\r\n";

std::wstring WindowText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

std::string Utf8(const std::wstring& text) { return forms::ToAnsi(text, CP_UTF8); }

class ReviewTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    testing_files::Remove(L"known.txt");
    testing_files::Remove(L"reviews.csv");
    forms::SetTextLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  }
  void TearDown() override {
    DisplayTest::TearDown();
    testing_files::Remove(L"known.txt");
    testing_files::Remove(L"reviews.csv");
  }
  display::TfrmMain& StartReview() {
    auto& form = Start();
    form.kanji.Data() = display::KanjiData(testing_files::BesideProgram(L"..\\kanjidic.dat"));
    if (form.kanji.Data().Table().State() != core::KanjiDataState::kOk) ADD_FAILURE() << "no kanjidic.dat built";
    form.review.Now = [this] { return now_; };
    form.review.Offset = [](std::int64_t) { return 9 * kHour; };
    for (const char32_t c : core::StudyOrder(form.kanji.Data().Table(), core::StudySet::kGrade1)) {
      grade1_.push_back(std::wstring(1, static_cast<wchar_t>(c)));
    }
    return form;
  }
  void Open(display::TfrmMain& form) {
    forms::CallGuarded(*application_, [&] { form.study.Menu()->OnPopup(); });
  }
  void Choose(display::TfrmMain& form) {
    Open(form);
    forms::CallGuarded(*application_, [&] { form.review.Item()->Click(); });
  }
  // A key as the keyboard gives it: its WM_KEYDOWN through the message
  // loop, which makes its character, to the focused box.
  void Key(display::TfrmMain& form, WPARAM key, bool control = false) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
    PostMessageW(form.edt.Handle(), WM_KEYDOWN, key, 1);
    application_->ProcessMessages();
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }
  static std::wstring Head(display::TfrmMain& form) {
    const auto& lines = form.kanji.strip.Lines();
    return form.kanji.strip.Visible() && !lines.empty() ? lines.front() : L"";
  }
  static std::string Log() { return testing_files::ReadBytes(L"reviews.csv"); }

  std::int64_t now_ = kNow;
  std::vector<std::wstring> grade1_;
};

TEST_F(ReviewTest, TheItemComesFirstWithTheCardsDueAndReadsNothingAtStartUp) {
  auto& form = StartReview();
  EXPECT_EQ(form.review.Item(), &form.study.Menu()->Items(0));
  EXPECT_EQ(form.study.Menu()->Items(1).Caption(), forms::LoadText(IDS_RECORD_MENU));
  EXPECT_TRUE(form.study.Menu()->Items(2).IsSeparator());
  Open(form);
  // No log: the day's ten new cards of 小学1年.
  EXPECT_EQ(form.review.Item()->Caption(), L"復習(&V)（10）");
  testing_files::WriteBytes(L"reviews.csv", kHeader + "r:" + Utf8(grade1_[0]) + "," + std::to_string(kNow - 3 * kDay) +
                                                ",4,0,3000\r\nr:x,1,3,0,0\r\n");
  Open(form);
  // The first card is not due yet (Easy: 8 days), x is since long ago;
  // today's new cards are still ten, the first no longer among them.
  EXPECT_EQ(form.review.Item()->Caption(), L"復習(&V)（11）");
  form.mnuShowClick();
  form.mnuShowClick();
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini").find("[Review]"), std::string::npos);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ReviewTest, SpaceShowsTheChoicesAndTheKeysAnswerOneLineEach) {
  auto& form = StartReview();
  Choose(form);
  ASSERT_TRUE(form.review.Active());
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), grade1_[0]);
  EXPECT_EQ(WindowText(form.Handle()), L"復習 あと 10");
  EXPECT_FALSE(form.kanji.strip.Visible()) << "the front is the card alone";
  EXPECT_FALSE(settings::FileExists(testing_files::BesideProgram(L"reviews.csv")));

  Key(form, VK_SPACE);
  EXPECT_EQ(form.edt.Text(), grade1_[0]) << "Space never types into the box";
  EXPECT_TRUE(form.kanji.strip.Visible()) << "even with the facts off";
  EXPECT_EQ(Head(form), L"1 もう一度 1分 · 2 難しい 6分 · 3 普通 10分 · 4 簡単 8日");
  EXPECT_GT(form.kanji.strip.Lines().size(), 1u) << "the character's facts follow";

  now_ += 4200;
  Key(form, '3');
  // The duration is the tick count's; the line ends whole.
  EXPECT_TRUE(Log().starts_with(kHeader + "r:" + Utf8(grade1_[0]) + "," + std::to_string(kNow + 4200) + ",3,0,")) << Log();
  EXPECT_TRUE(Log().ends_with("\r\n"));
  EXPECT_EQ(form.edt.Text(), grade1_[1]);
  EXPECT_FALSE(form.kanji.strip.Visible());
  // The first card comes back in ten minutes: still left.
  EXPECT_EQ(WindowText(form.Handle()), L"復習 あと 10");

  // Space on a shown answer is Good; 1 to 4 do nothing on a front.
  Key(form, '1');
  EXPECT_EQ(form.edt.Text(), grade1_[1]);
  now_ += 1000;
  Key(form, VK_SPACE);
  Key(form, VK_SPACE);
  EXPECT_EQ(form.edt.Text(), grade1_[2]);
  Key(form, VK_SPACE);
  Key(form, VK_NUMPAD1);
  EXPECT_EQ(form.edt.Text(), grade1_[3]);
  const auto read = core::review::ReadReviewLog(Log());
  ASSERT_EQ(read.lines.size(), 3u);
  EXPECT_EQ(read.skipped, 0u);
  EXPECT_EQ(read.lines[1].rating, core::review::Rating::kGood);
  EXPECT_EQ(read.lines[2].rating, core::review::Rating::kAgain);

  // Ten minutes on, the cards in their steps are due before any new one,
  // the one due first first: the third (Again: a minute), then the first.
  now_ += 10 * kMinute;
  Key(form, VK_SPACE);
  Key(form, VK_SPACE);
  EXPECT_EQ(form.edt.Text(), grade1_[2]);
  Key(form, VK_SPACE);
  Key(form, '4');
  EXPECT_EQ(form.edt.Text(), grade1_[0]);

  Key(form, VK_BACK);
  EXPECT_FALSE(form.review.Active());
  EXPECT_EQ(form.edt.Text(), grade1_[0]) << "Backspace never deletes the card";
  EXPECT_EQ(WindowText(form.Handle()), forms::LoadText(IDS_MAIN_CAPTION));
  EXPECT_EQ(GetWindowLongW(form.edt.Handle(), GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(testing_files::ReadBytes(L"set.ini").find("[Review]"), std::string::npos);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ReviewTest, CtrlZTakesAnswersBackWhileTheLogIsAsTheProgramLeftIt) {
  auto& form = StartReview();
  Choose(form);
  Key(form, VK_SPACE);
  Key(form, '3');
  const std::string afterFirst = Log();
  now_ += kMinute;
  Key(form, VK_SPACE);
  Key(form, '4');
  EXPECT_EQ(form.edt.Text(), grade1_[2]);
  Key(form, 'Z', true);
  EXPECT_EQ(form.edt.Text(), grade1_[1]) << "that card again";
  EXPECT_FALSE(form.kanji.strip.Visible()) << "its front";
  EXPECT_EQ(Log(), afterFirst);
  Key(form, 'Z', true);
  EXPECT_EQ(form.edt.Text(), grade1_[0]);
  EXPECT_EQ(Log(), "") << "the log as it was before the first answer";
  // Answered again; then another program adds a line: Ctrl+Z leaves the
  // log and the card alone.
  Key(form, VK_SPACE);
  Key(form, '3');
  const std::string theirs = Log() + "r:x,1,3,0,0\r\n";
  testing_files::WriteBytes(L"reviews.csv", theirs);
  Key(form, 'Z', true);
  EXPECT_EQ(Log(), theirs);
  EXPECT_EQ(form.edt.Text(), grade1_[1]);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ReviewTest, ALogAnotherProgramHoldsGivesTheErrorAndTheCardStays) {
  auto& form = StartReview();
  Choose(form);
  Key(form, VK_SPACE);
  const std::wstring path = testing_files::BesideProgram(L"reviews.csv");
  {
    testing_files::WriteBytes(L"reviews.csv", kHeader);
    forms::UniqueFile held(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    Key(form, '3');
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path), std::wstring::npos) << errors_[0];
    EXPECT_EQ(form.edt.Text(), grade1_[0]) << "the answer is not counted";
    EXPECT_TRUE(form.kanji.strip.Visible()) << "its answer still shown";
    EXPECT_EQ(WindowText(form.Handle()), L"復習 あと 10");
  }
  EXPECT_EQ(Log(), kHeader);
  Key(form, '3');
  const auto read = core::review::ReadReviewLog(Log());
  ASSERT_EQ(read.lines.size(), 1u);
  // Answered once: still new when this answer came.
  EXPECT_EQ(read.lines[0].state, core::review::CardState::kNew);
  EXPECT_EQ(form.edt.Text(), grade1_[1]);
}

// The submenu opens on the sets the user came for, whatever another program
// holds: the count waits, and the file's error comes with the item chosen.
TEST_F(ReviewTest, AFileAnotherProgramHoldsLeavesTheCountOutAndIsSaidWhenTheItemIsChosen) {
  for (const wchar_t* name : {L"known.txt", L"reviews.csv"}) {
    SCOPED_TRACE(testing::Message() << "held: " << Utf8(name));
    auto& form = StartReview();
    testing_files::WriteBytes(name, name == std::wstring(L"known.txt") ? std::string("\xEF\xBB\xBF") : kHeader);
    const std::wstring path = testing_files::BesideProgram(name);
    {
      forms::UniqueFile held(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(held);
      Open(form);
      EXPECT_EQ(form.review.Item()->Caption(), L"復習(&V)（…）");
      EXPECT_TRUE(errors_.empty()) << Utf8(errors_.front());
      forms::CallGuarded(*application_, [&] { form.review.Item()->Click(); });
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(path), std::wstring::npos) << Utf8(errors_[0]);
      EXPECT_FALSE(form.review.Active());
    }
    errors_.clear();
    Open(form);
    EXPECT_EQ(form.review.Item()->Caption(), L"復習(&V)（10）");
    EXPECT_TRUE(errors_.empty());
    grade1_.clear();
    application_.reset();
    testing_files::Remove(name);
  }
}

// The submenu's count takes the study set's cards and known.txt's marks
// as worked out before while the file is as it was (a held one is not read
// at all), and reads it again once it changed.
TEST_F(ReviewTest, TheCountReadsKnownTxtAgainOnlyWhenItChanged) {
  auto& form = StartReview();
  testing_files::WriteBytes(L"known.txt", "\xEF\xBB\xBF");
  Open(form);
  EXPECT_EQ(form.review.Item()->Caption(), L"復習(&V)（10）");
  const std::wstring path = testing_files::BesideProgram(L"known.txt");
  {
    forms::UniqueFile held(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    Open(form);
    EXPECT_EQ(form.review.Item()->Caption(), L"復習(&V)（10）") << "known.txt read again, unchanged";
  }
  // The first card marked known by another program: the review starts at the second.
  testing_files::WriteBytes(L"known.txt", "\xEF\xBB\xBF" + Utf8(grade1_[0]) + "\r\n");
  Choose(form);
  EXPECT_EQ(form.edt.Text(), grade1_[1]);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ReviewTest, ATornLastLineStaysALineOfItsOwnAndCountsForNothing) {
  auto& form = StartReview();
  // The first card is in the log (due in days); the second's line is torn:
  // it is new.
  const std::string torn = kHeader + "r:" + Utf8(grade1_[0]) + "," + std::to_string(kNow - kDay) + ",4,0,1000\r\nr:" +
                           Utf8(grade1_[1]) + ",17660";
  testing_files::WriteBytes(L"reviews.csv", torn);
  Choose(form);
  EXPECT_EQ(form.edt.Text(), grade1_[1]);
  Key(form, VK_SPACE);
  Key(form, '3');
  const std::string log = Log();
  ASSERT_TRUE(log.starts_with(torn + "\r\nr:" + Utf8(grade1_[1]) + "," + std::to_string(kNow) + ",3,0,")) << log;
  const auto read = core::review::ReadReviewLog(log);
  EXPECT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.skipped, 1u);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
