#include "display/review.h"

#include <algorithm>
#include <memory>

#include "core/integer_text.h"
#include "core/known_cards.h"
#include "core/review/interval_text.h"
#include "core/review/review_log.h"
#include "core/study_set.h"
#include "core/utf16.h"
#include "display/main_form.h"
#include "display/study.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/known_file.h"
#include "settings/settings_file.h"
#include "settings/word_file.h"

namespace display {
namespace {

using core::review::Rating;

constexpr std::int64_t kFileTimeToUnixMs = 11'644'473'600'000;

std::int64_t ToMs(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<std::int64_t>(value.QuadPart / 10'000) - kFileTimeToUnixMs;
}

FILETIME ToFileTime(std::int64_t ms) {
  ULARGE_INTEGER value;
  value.QuadPart = static_cast<ULONGLONG>(ms + kFileTimeToUnixMs) * 10'000;
  return {value.LowPart, value.HighPart};
}

}  // namespace

std::int64_t SystemNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return ToMs(now);
}

// The system is asked as little as it can be: an offset changes at most
// once a week (twice a year in practice), so each week of UTC time is
// asked at its start and its end, which is the next week's start; where
// the two differ, the instant of the change is looked for by halves. A
// log of years asks a few hundred times; a new function sees a zone
// changed meanwhile.
core::review::LocalOffset SystemOffset() {
  struct Week {
    std::int64_t week;
    std::int64_t before, after;  // the offsets at its start and at its end
    std::int64_t changeAt;       // the first instant with `after`
  };
  // The weeks live in the function itself (each copy keeps its own): a
  // shared owner would bring the threads library's atomics into the program.
  return [weeks = std::vector<Week>()](std::int64_t utcMs) mutable -> std::int64_t {
    constexpr std::int64_t kWeekMs = 7 * 24 * 3'600'000LL;
    const auto ask = [](std::int64_t at) -> std::int64_t {
      const FILETIME utc = ToFileTime(at);
      SYSTEMTIME utcTime, localTime;
      FILETIME local;
      if (FileTimeToSystemTime(&utc, &utcTime) && SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &localTime) &&
          SystemTimeToFileTime(&localTime, &local)) {
        return ToMs(local) - ToMs(utc);
      }
      return 0;
    };
    const std::int64_t week = utcMs / kWeekMs - (utcMs % kWeekMs < 0);
    auto place =
        std::lower_bound(weeks.begin(), weeks.end(), week, [](const Week& w, std::int64_t n) { return w.week < n; });
    if (place == weeks.end() || place->week != week) {
      const std::int64_t start = week * kWeekMs;
      const std::int64_t before = place != weeks.begin() && (place - 1)->week == week - 1 ? (place - 1)->after : ask(start);
      const std::int64_t after = place != weeks.end() && place->week == week + 1 ? place->before : ask(start + kWeekMs);
      std::int64_t low = start, high = start + kWeekMs;
      while (before != after && high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (ask(middle) == before ? low : high) = middle;
      }
      place = weeks.insert(place, Week{week, before, after, high});
    }
    return utcMs < place->changeAt ? place->before : place->after;
  };
}

namespace {

std::string CardId(std::u16string_view text) {
  return core::review::RecognitionCardId(forms::ToAnsi(forms::FromU16(text), CP_UTF8));
}

std::wstring CardText(const std::string& id) {
  return forms::FromAnsi(std::string_view(id).substr(id.find(':') + 1), CP_UTF8);
}

std::wstring Number(std::int64_t value) { return forms::FromU16(core::DecimalText(value)); }

std::wstring AmountText(core::review::IntervalAmount amount) {
  const UINT pattern = amount.unit == core::review::IntervalUnit::kMinutes ? IDS_REVIEW_MINUTES
                       : amount.unit == core::review::IntervalUnit::kHours ? IDS_REVIEW_HOURS
                                                                          : IDS_REVIEW_DAYS;
  return forms::FormatMessageWithPath(forms::LoadText(pattern), Number(amount.count));
}

bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

Review::Review(forms::TForm& form, forms::TEdit& edt, KanjiHelp& kanji, Study& study, std::function<void()> show,
               std::function<void()> relayout)
    : Now(SystemNow),
      Offset(SystemOffset()),
      form_(form),
      edt_(edt),
      kanji_(kanji),
      study_(study),
      show_(std::move(show)),
      relayout_(std::move(relayout)),
      log_(ReviewLogPath()) {}

void Review::AddMenu(forms::TMenuItem& studyMenu) {
  // First, before the record's item and the line above the sets.
  auto item = std::make_unique<forms::TMenuItem>(L"");
  item->OnClick = [this](forms::TMenuItem&) { Start(); };
  item_ = &studyMenu.Insert(0, std::move(item));
  std::function<void()> studyPopup = std::move(studyMenu.OnPopup);
  studyMenu.OnPopup = [this, studyPopup] {
    if (studyPopup) studyPopup();
    // Worked out before it shows. A log or known.txt that cannot be read
    // (another program holds it) leaves the item without a count; its error
    // is said when the item is chosen, not while the menu opens, where a box
    // would stand in the way of the set the user came for.
    const std::wstring pattern = forms::LoadText(IDS_REVIEW_MENU);
    item_->SetCaption(forms::FormatMessageWithPath(pattern, forms::LoadText(IDS_REVIEW_COUNT_UNKNOWN)));
    try {
      const std::int64_t now = Now();
      core::review::ReviewDeck& deck = Deck();
      const std::size_t count = deck.DueCount(now) + deck.NewLeft(now, Fresh(), newPerDay_);
      item_->SetCaption(forms::FormatMessageWithPath(pattern, Number(static_cast<std::int64_t>(count))));
    } catch (const forms::Error&) {
    }
  };
}

core::review::ReviewDeck Review::EmptyDeck() const {
  const settings::SettingsFile ini;
  core::review::SchedulerSettings scheduler;
  scheduler.retention = core::review::RetentionOr(forms::ToU16(ini.Read(settings::kReviewRetention)));
  return core::review::ReviewDeck(scheduler, core::review::ReviewDays(Offset, ini.Read(settings::kReviewDayStart)));
}

core::review::ReviewDeck& Review::Deck() {
  // Read when another program changed it (or it was never read); read
  // whole before anything changes, so a failed read keeps the deck.
  if (!deck_ || log_.Changed()) {
    // Replayed as the lines are read.
    core::review::ReviewDeck deck = EmptyDeck();
    core::review::LogReader reader;
    log_.Read(reader, deck);
    if (!deck.Finish()) {
      // Another program wrote a card's lines out of time order: read again, sorted.
      core::review::LogLines lines;
      core::review::LogReader again;
      log_.Read(again, lines);
      deck.Load(std::move(lines.lines));
    }
    skipped_ = reader.Skipped();
    deck_ = std::move(deck);
    const std::int32_t perDay = settings::SettingsFile().Read(settings::kReviewNewPerDay);
    newPerDay_ = perDay >= 0 ? perDay : core::review::kNewPerDayDefault;
  }
  return *deck_;
}

const std::vector<std::string>& Review::Fresh(bool sayDamaged) {
  // The set last chosen; the saved words; 小学1年 before any was chosen.
  std::optional<core::StudySet> set = study_.Set();
  if (!set) set = core::ParseStudySetKey(forms::ToU16(settings::SettingsFile().Read(settings::kStudySet)));
  if (!set) set = core::StudySet::kGrade1;
  const std::wstring knownPath = settings::KnownFilePath();
  std::optional<settings::FileStamp> known = settings::StampOf(knownPath);
  // The saved words are compared where they are, and copied only when the
  // cards are worked out again.
  const std::vector<std::u16string>* saved = *set == core::StudySet::kWords ? WordList.get() : nullptr;
  const bool sameWords = saved ? setCards_.words == *saved : setCards_.words.empty();
  if (setCards_.ids.empty() || setCards_.set != set || setCards_.known != known || !sameWords) {
    std::vector<std::u16string> words = saved ? *saved : std::vector<std::u16string>();
    std::vector<std::u16string> texts = words;
    if (*set != core::StudySet::kWords) {
      for (const char32_t c : core::StudyOrder(kanji_.Data().Table(), *set)) {
        texts.emplace_back();
        core::AppendCodePoint(texts.back(), c);
      }
    }
    // A damaged known.txt's marks are not used; a review starting says so.
    const std::optional<core::KnownFile> file =
        settings::FileExists(knownPath) ? settings::LoadKnownFile(knownPath) : std::optional(core::KnownFile{});
    const core::KnownCards marks(file ? file->lines : std::vector<std::u16string>{});
    std::vector<std::string> ids;
    ids.reserve(texts.size());
    for (const std::u16string& text : texts) {
      if (!text.empty() && !marks.Contains(text)) ids.push_back(CardId(text));
    }
    setCards_ = {set, std::move(known), std::move(words), !file, std::move(ids)};
  }
  if (setCards_.damaged && sayDamaged) {
    form_.Queue([knownPath] {
      throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_KNOWN_DAMAGED), knownPath));
    });
  }
  return setCards_.ids;
}

void Review::Start() {
  // Everything that can fail (the log's read, known.txt's) before the
  // study stops.
  Deck();
  std::vector<std::string> fresh = Fresh(true);
  study_.Stop();
  fresh_ = std::move(fresh);
  active_ = true;
  SendMessageW(edt_.Handle(), EM_SETREADONLY, TRUE, 0);
  ShowNext();
  show_();
}

void Review::Stop() {
  if (!active_) return;
  active_ = false;
  card_.clear();
  revealed_ = false;
  kanji_.SetReview(false);
  relayout_();
  // A study set chosen has made the box and the caption its own already.
  if (study_.Active()) return;
  SendMessageW(edt_.Handle(), EM_SETREADONLY, FALSE, 0);
  SetWindowTextW(form_.Handle(), forms::LoadText(IDS_MAIN_CAPTION).c_str());
}

void Review::Showing() {
  if (!active_) return;
  // Nothing was left: something may have fallen due meanwhile.
  if (card_.empty()) {
    ShowNext();
  } else {
    ShowCard();
  }
}

void Review::ShowNext() {
  const core::review::NextCard next = Deck().Next(Now(), fresh_, newPerDay_);
  card_ = next.cardId;
  revealed_ = false;
  ShowCard();
}

void Review::ShowCard() {
  std::wstring head;
  if (card_.empty()) {
    const std::optional<std::int64_t> due = deck_->NextDueMs();
    head = due ? forms::FormatMessageWithPath(forms::LoadText(IDS_REVIEW_DONE),
                                              AmountText(core::review::WaitAmount(*due - Now())))
               : forms::LoadText(IDS_REVIEW_EMPTY);
  } else if (revealed_) {
    head = ChoicesLine();
  }
  const bool stripBefore = kanji_.strip.Visible();
  UpdateCaption();
  // The front alone: the strip hides before the card's text goes in, so
  // its facts are never looked up.
  if (head.empty()) kanji_.SetReview(true);
  // The answer of the card shown: its text is in the box already, and set
  // again it would be painted again.
  const std::wstring text = card_.empty() ? std::wstring() : CardText(card_);
  if (edt_.Text() != text) edt_.SetText(text);
  if (!head.empty()) kanji_.SetReview(true, head);
  if (kanji_.strip.Visible() != stripBefore) relayout_();
  if (!revealed_) shownTick_ = GetTickCount64();
}

std::wstring Review::ChoicesLine() {
  const std::int64_t now = Now();
  const auto outcomes = deck_->Preview(card_, now);
  const UINT labels[] = {IDS_REVIEW_AGAIN, IDS_REVIEW_HARD, IDS_REVIEW_GOOD, IDS_REVIEW_EASY};
  const std::wstring separator = forms::LoadText(IDS_REVIEW_CHOICE_SEPARATOR);
  std::wstring line;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (i > 0) line += separator;
    line += Number(static_cast<std::int64_t>(i + 1)) + L" " + forms::LoadText(labels[i]) + L" " +
            AmountText(core::review::OutcomeAmount(outcomes[i], now));
  }
  return line;
}

void Review::UpdateCaption() {
  const std::size_t left = deck_->LeftCount(Now(), fresh_, newPerDay_);
  const std::wstring caption =
      forms::FormatMessageWithPath(forms::LoadText(IDS_REVIEW_CAPTION), Number(static_cast<std::int64_t>(left)));
  // Wine draws the whole frame for a caption set, even the same one.
  wchar_t shown[256] = {};
  GetWindowTextW(form_.Handle(), shown, static_cast<int>(std::size(shown)));
  if (caption != shown) SetWindowTextW(form_.Handle(), caption.c_str());
}

void Review::Reveal() {
  revealed_ = true;
  ShowCard();
}

void Review::Answer(Rating rating) {
  const ULONGLONG shown = GetTickCount64() - shownTick_;
  const core::review::LogLine line =
      deck_->Answer(card_, rating, Now(), static_cast<std::int32_t>(std::min<ULONGLONG>(shown, core::review::kLongestDurationMs)));
  try {
    log_.Append(core::review::ReviewLogLine(line));
  } catch (...) {
    // Not written, not counted: the card stays as it was.
    deck_->TakeBack();
    throw;
  }
  ShowNext();
}

void Review::TakeBack() {
  // Only while the log is as this program left it: the line goes first,
  // then the card is as before it.
  if (!log_.CutLast()) {
    MessageBeep(MB_OK);
    return;
  }
  const std::optional<std::string> card = deck_->TakeBack();
  if (!card) return;
  card_ = *card;
  revealed_ = false;
  ShowCard();
}

bool Review::Input(UINT message, WPARAM wParam) {
  if (message == WM_CHAR && eatChar_) {
    eatChar_ = false;
    return true;
  }
  if (!active_ || message != WM_KEYDOWN) return false;
  eatChar_ = false;
  if (Down(VK_MENU)) return false;
  if (Down(VK_CONTROL)) {
    if (wParam != 'Z') return false;
    eatChar_ = true;  // Ctrl+Z's character, 0x1A
    TakeBack();
    return true;
  }
  switch (wParam) {
    case VK_SPACE:
      eatChar_ = true;
      if (card_.empty()) {
        ShowNext();
      } else if (!revealed_) {
        Reveal();
      } else {
        Answer(Rating::kGood);
      }
      return true;
    case '1': case '2': case '3': case '4':
    case VK_NUMPAD1: case VK_NUMPAD2: case VK_NUMPAD3: case VK_NUMPAD4: {
      eatChar_ = true;
      // An answer only once it has been seen.
      if (!card_.empty() && revealed_) {
        const WPARAM digit = wParam >= VK_NUMPAD1 ? wParam - VK_NUMPAD1 : wParam - '1';
        Answer(static_cast<Rating>(digit + 1));
      }
      return true;
    }
    case VK_BACK:
      eatChar_ = true;
      Stop();
      return true;
    default:
      return false;
  }
}

}  // namespace display
