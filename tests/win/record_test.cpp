// The record window (学習の記録): opened from the Study submenu's item, read
// from reviews.csv beside the program each time it opens (none: an empty
// record; one held by another program: the usual error), Esc closing it as
// a key from the message loop, its heat map's pixels (a busier day darker,
// today framed) and its texts in both languages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/review/review_log.h"
#include "display/main_form.h"
#include "display_fixture.h"
#include "forms/error_boundary.h"
#include "forms/handles.h"
#include "forms/string_table.h"
#include "record/record_drawing.h"
#include "record/record_form.h"
#include "display/review.h"
#include "resources/resource_ids.h"
#include "test_files.h"
#include "window_pixels.h"

namespace {

using core::review::CardState;
using core::review::LogLine;
using core::review::Rating;

constexpr std::int64_t kHourMs = 3'600'000;

std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return text;
}

int Brightness(COLORREF color) { return GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11; }

class RecordTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    testing_files::Remove(L"reviews.csv");
    forms::SetTextLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  }
  void TearDown() override {
    DisplayTest::TearDown();
    testing_files::Remove(L"reviews.csv");
    forms::SetTextLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
  }
  forms::TMenuItem* RecordItem(display::TfrmMain& form) {
    forms::TMenuItem& menu = *form.study.Menu();
    // The submenu opens as the menu opens it: an error is shown, not thrown.
    if (menu.OnPopup) forms::CallGuarded(*application_, [&] { menu.OnPopup(); });
    for (std::size_t i = 0; i < menu.Count(); ++i) {
      if (menu.Items(i).Caption() == forms::LoadText(IDS_RECORD_MENU)) return &menu.Items(i);
    }
    return nullptr;
  }
  // A click on the item, as the menu gives it: an error is shown, not thrown.
  void ChooseRecord(display::TfrmMain& form) {
    forms::TMenuItem* item = RecordItem(form);
    ASSERT_NE(item, nullptr) << "no record item in the Study submenu";
    forms::CallGuarded(*application_, [&] { item->Click(); });
  }
  // The known log: none three days ago, one answer two days ago, eight
  // yesterday, three today (two of them passed on cards in review), each on
  // a card of its own, and a line that does not parse. Gives the time the
  // record is looked at: today, after those answers.
  static std::int64_t WriteKnownLog(std::int64_t nowMs) {
    // The days as the review counts them, from 04:00 (DayStart unset).
    const core::review::ReviewDays days(display::SystemOffset(), 4);
    const std::int64_t today = days.DayOf(nowMs);
    std::string log(core::review::kReviewLogHeader);
    log += "\r\n";
    int card = 0;
    const auto add = [&](std::int64_t day, int count, Rating rating, CardState state) {
      for (int i = 0; i < count; ++i) {
        LogLine line{"r:" + std::to_string(++card), days.StartOf(day) + 2 * kHourMs + i * 60'000, rating, state, 4000};
        log += core::review::ReviewLogLine(line);
      }
    };
    add(today - 2, 1, Rating::kGood, CardState::kNew);
    add(today - 1, 8, Rating::kGood, CardState::kNew);
    add(today, 2, Rating::kGood, CardState::kReview);
    add(today, 1, Rating::kAgain, CardState::kReview);
    log += "not,a,line\r\n";
    testing_files::WriteBytes(L"reviews.csv", log);
    return days.StartOf(today) + 3 * kHourMs;
  }
  // The record window showing the known log at a fixed time.
  record::TfrmRecord& OpenKnown(display::TfrmMain& form) {
    ChooseRecord(form);
    EXPECT_NE(form.frmRecord, nullptr);
    const std::int64_t now = WriteKnownLog(display::SystemNow());
    form.review.Now = [now] { return now; };
    ChooseRecord(form);
    return *form.frmRecord;
  }
};

TEST_F(RecordTest, TheStudyItemOpensTheRecordReadAnewEachTimeAndEscClosesIt) {
  auto& form = Start();
  forms::TMenuItem* item = RecordItem(form);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption(), L"学習の記録(&T)...");
  EXPECT_EQ(&form.study.Menu()->Items(1), item) << "the submenu's second item, after the review's";
  EXPECT_TRUE(form.study.Menu()->Items(2).IsSeparator()) << "a line between it and the sets";
  // No log yet: an empty record, no error.
  ChooseRecord(form);
  ASSERT_NE(form.frmRecord, nullptr);
  record::TfrmRecord& window = *form.frmRecord;
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(WindowText(window.Handle()), L"学習の記録");
  EXPECT_EQ(GetFocus(), window.view.Handle());
  EXPECT_EQ(window.view.Record().streak, 0);
  EXPECT_EQ(window.view.Record().reviewsInYear, 0);
  EXPECT_NE(WindowText(window.view.Handle()).find(L"この1年の復習 0回"), std::wstring::npos)
      << "the view's text says what it shows";
  // Esc as a key press comes, through the program's key handling.
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  application_->ProcessMessages();
  EXPECT_FALSE(window.Visible());
  // The log written meanwhile is read at the next opening.
  WriteKnownLog(display::SystemNow());
  ChooseRecord(form);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.view.Record().reviewsInYear, 12);
  EXPECT_EQ(window.view.Record().skipped, 1u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RecordTest, ALogAnotherProgramHoldsGivesTheUsualErrorAndNoWindow) {
  auto& form = Start();
  WriteKnownLog(display::SystemNow());
  const std::wstring path = testing_files::BesideProgram(L"reviews.csv");
  {
    forms::UniqueFile held(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    ChooseRecord(form);
  }
  // The record says it (the submenu's review count waits, saying nothing).
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(L"reviews.csv"), std::wstring::npos) << "the box names the file";
  EXPECT_TRUE(form.frmRecord == nullptr || !form.frmRecord->Visible());
  // Let go, it opens.
  ChooseRecord(form);
  ASSERT_NE(form.frmRecord, nullptr);
  EXPECT_TRUE(form.frmRecord->Visible());
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(RecordTest, TheHeatMapDrawsABusierDayDarkerAndFramesToday) {
  auto& form = Start();
  record::TfrmRecord& window = OpenKnown(form);
  ASSERT_TRUE(window.Visible());
  const record::RecordLayout layout = window.view.Layout();
  const auto& shown = window.view.Record();
  ASSERT_EQ(shown.reviews[core::review::kRecordDays - 2], 8);
  const testing_pixels::WindowPixels pixels = testing_pixels::Capture(window.view.Handle());
  ASSERT_GT(pixels.width, 0);
  const auto middle = [&](std::size_t back) {
    const RECT cell = record::HeatCell(layout, shown, back);
    return pixels.At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  };
  const int none = Brightness(middle(3)), one = Brightness(middle(2)), eight = Brightness(middle(1));
  EXPECT_LT(eight, one) << "eight answers darker than one";
  EXPECT_LT(one, none) << "one answer darker than none";
  EXPECT_LT(none, Brightness(RGB(255, 255, 255))) << "a day without answers is still a cell";
  // Today's cell has a frame round it; the cell beside it none.
  const auto beside = [&](std::size_t back) {
    const RECT cell = record::HeatCell(layout, shown, back);
    return pixels.At(cell.left - 1, (cell.top + cell.bottom) / 2);
  };
  EXPECT_EQ(beside(0), record::kTodayFrame);
  EXPECT_NE(beside(7), record::kTodayFrame);
  EXPECT_EQ(beside(7), record::kRecordBackground);
  EXPECT_TRUE(errors_.empty());
}

TEST(RecordLayoutTest, EveryPartScalesWithTheScreensDensity) {
  // The same window at 96 and at 192 dpi: twice the pixels everywhere.
  const record::RecordLayout at96 = record::LayOutRecord(760, 500, 96);
  const record::RecordLayout at192 = record::LayOutRecord(1520, 1000, 192);
  // The map's cells are whole pixels: below it, a pixel more a row.
  const auto twice = [](const RECT& small, const RECT& large, const char* part, int rows) {
    SCOPED_TRACE(part);
    EXPECT_NEAR(large.left, 2 * small.left, 2);
    EXPECT_NEAR(large.top, 2 * small.top, 2 + rows);
    EXPECT_NEAR(large.right, 2 * small.right, 2);
    EXPECT_NEAR(large.bottom, 2 * small.bottom, 2);
  };
  twice(at96.figures, at192.figures, "figures", 0);
  twice(at96.heatTitle, at192.heatTitle, "heat title", 0);
  twice(at96.dueBars, at192.dueBars, "due bars", 7);
  twice(at96.monthBars, at192.monthBars, "month bars", 7);
  EXPECT_NEAR(at192.pitch, 2 * at96.pitch, 1);
  EXPECT_NEAR(at192.cell, 2 * at96.cell, 1);
  EXPECT_NEAR(at192.heatOrigin.y, 2 * at96.heatOrigin.y, 2);
  // A cell is large enough to see at the first size.
  EXPECT_GE(at96.cell, 10);
}

TEST_F(RecordTest, TheWindowSpeaksEnglishOnAnEnglishSystem) {
  forms::SetTextLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  auto& form = Start();
  forms::TMenuItem* item = RecordItem(form);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption(), L"&Progress...");
  record::TfrmRecord& window = OpenKnown(form);
  EXPECT_EQ(WindowText(window.Handle()), L"Progress");
  EXPECT_EQ(WindowText(window.view.Handle()),
            L"Streak 3 days · Today 3 · Retention this month 67% · Learning 12 · Review 0 · Mature (21 days+) 0 · "
            L"Reviews in the last year: 12 · Due in the next 30 days: 12 · Lines not read: 1");
  EXPECT_TRUE(errors_.empty());
}

}  // namespace

namespace {

TEST(SystemOffsetsTest, TheKnownOffsetsAnswerAsTheSystemDoesInAnyOrder) {
  // Every five hours over three years, in time order and then shuffled,
  // against a fresh one for each instant (which asks the system).
  const std::int64_t start = display::SystemNow() - 2 * 365 * 24 * kHourMs;
  std::vector<std::int64_t> instants;
  for (std::int64_t t = start; t < start + 3 * 365 * 24 * kHourMs; t += 5 * kHourMs + 7) instants.push_back(t);
  core::review::LocalOffset inOrder = display::SystemOffset();
  for (const std::int64_t t : instants) {
    ASSERT_EQ(inOrder(t), display::SystemOffset()(t)) << t;
  }
  std::vector<std::int64_t> shuffled = instants;
  std::uint32_t seed = 7;
  for (std::size_t i = shuffled.size(); i > 1; --i) {
    seed = seed * 1'103'515'245u + 12'345u;
    std::swap(shuffled[i - 1], shuffled[(seed >> 8) % i]);
  }
  core::review::LocalOffset anyOrder = display::SystemOffset();
  for (const std::int64_t t : shuffled) {
    ASSERT_EQ(anyOrder(t), display::SystemOffset()(t)) << t;
  }
}

}  // namespace
