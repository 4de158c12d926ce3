#pragma once
// The daily review on the display window: the study submenu's first item
// with the cards due, each card's front, Space for its answer with the
// choices at the head of the strip, 1 to 4 (Space: 3) to answer, Ctrl+Z to
// take the last answer back, Backspace to end. Every answer is a line of
// reviews.csv, written before the next card shows; the cards' states are
// the log replayed (core/review), read at a review's start or menu when
// the file changed, never at start-up.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/review/review_deck.h"
#include "core/study_set.h"
#include "display/review_log_file.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "kanji/kanji_help.h"
#include "settings/file_stamp.h"

namespace display {

class Study;

class Review {
 public:
  // `show` shows the window as a left press on the icon does; `relayout`
  // places the strip and the box anew.
  Review(forms::TForm& form, forms::TEdit& edt, KanjiHelp& kanji, Study& study, std::function<void()> show,
         std::function<void()> relayout);

  // Puts the review's item first in the study submenu, counted as it opens.
  void AddMenu(forms::TMenuItem& studyMenu);
  forms::TMenuItem* Item() const { return item_; }

  bool Active() const { return active_; }
  // The menu item: the study stops, the window shows the first card.
  void Start();
  // Backspace, a study set chosen, text from outside: the box is the
  // user's again.
  void Stop();
  // The window is about to be shown: the card goes back in the box.
  void Showing();
  // A key in the box; true: used, the box never sees it.
  bool Input(UINT message, WPARAM wParam);

  // A deck without cards, with [Review]'s retention and day start and this
  // review's zone: what the log's lines are replayed into.
  core::review::ReviewDeck EmptyDeck() const;
  // The log's cards and answers, read again when the file changed (the
  // record is drawn from them); the lines not read. Throws as the read.
  const core::review::ReviewDeck& LogDeck() { return Deck(); }
  std::size_t Skipped() const { return skipped_; }

  // The clock and the zone, for tests: UTC milliseconds now, and the local
  // offset at a UTC instant.
  std::function<std::int64_t()> Now;
  core::review::LocalOffset Offset;

 private:
  core::review::ReviewDeck& Deck();
  // The study set's cards, less those marked known (the deck passes over
  // those in the log); `sayDamaged`: a damaged known.txt is said (once the
  // review starts). Worked out again only when the set, the saved words or
  // known.txt (its write time and size) changed.
  const std::vector<std::string>& Fresh(bool sayDamaged = false);
  void ShowNext();
  void ShowCard();
  void Reveal();
  void Answer(core::review::Rating rating);
  void TakeBack();
  void UpdateCaption();
  std::wstring ChoicesLine();

  forms::TForm& form_;
  forms::TEdit& edt_;
  KanjiHelp& kanji_;
  Study& study_;
  std::function<void()> show_;
  std::function<void()> relayout_;
  forms::TMenuItem* item_ = nullptr;

  ReviewLogFile log_;
  std::optional<core::review::ReviewDeck> deck_;
  std::size_t skipped_ = 0;
  // The study set's new cards, taken at the review's start.
  std::vector<std::string> fresh_;
  // Fresh's, and what they were worked out from.
  struct SetCards {
    std::optional<core::StudySet> set;
    std::optional<settings::FileStamp> known;
    std::vector<std::u16string> words;
    bool damaged = false;
    std::vector<std::string> ids;
  } setCards_;
  std::int32_t newPerDay_ = core::review::kNewPerDayDefault;
  bool active_ = false;
  // The card shown (empty: none left), its answer shown, since when.
  std::string card_;
  bool revealed_ = false;
  ULONGLONG shownTick_ = 0;
  bool eatChar_ = false;
};

// UTC milliseconds now.
std::int64_t SystemNow();
// The system zone's offset at an instant, with the daylight saving rule of
// that date; each copy keeps what it learnt.
core::review::LocalOffset SystemOffset();

}  // namespace display
