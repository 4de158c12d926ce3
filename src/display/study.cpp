#include "display/study.h"

#include <algorithm>

#include "core/integer_text.h"
#include "core/utf16.h"
#include "display/main_form.h"
#include "settings/known_file.h"
#include "settings/word_file.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"
#include "settings/settings_file.h"

namespace display {
namespace {

using core::StudySet;

std::wstring Key(StudySet set, const wchar_t* suffix = L"") {
  return forms::FromU16(core::StudySetKey(set)) + suffix;
}

std::u16string U16Text(UINT id) { return forms::ToU16(forms::LoadText(id)); }

UINT SetLabel(StudySet set) { return IDS_STUDY_SET_WORDS + static_cast<UINT>(set); }


bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

Study::Study(forms::TForm& form, forms::TEdit& edt, KanjiHelp& kanji, std::function<void()> show)
    : form_(form), edt_(edt), kanji_(kanji), show_(std::move(show)) {}

// The items' commands, after the sets' own numbers (core::StudySet).
enum : std::size_t { kInOrder = core::kStudySetCount, kShuffled, kHideAnswer, kSkipKnown, kStop };

void Study::AddMenu(forms::TMenuItem& menu) {
  menu_ = &menu.Add(forms::LoadText(IDS_STUDY));
  menu_->OnPopup = [this] { OnPopup(); };
  // One handler for every item: it is told the item's command.
  const auto add = [this](UINT text, std::size_t command) {
    return &menu_->Add(forms::LoadText(text), [this, command](forms::TMenuItem&) { Command(command); });
  };
  menu_->Add(forms::LoadText(IDS_RECORD_MENU), [this](forms::TMenuItem&) {
    if (ShowRecord) ShowRecord();
  });
  menu_->Add(L"-");
  for (std::size_t i = 0; i < core::kStudySetCount; ++i) setItems_[i] = add(IDS_STUDY_SET_WORDS + i, i);
  menu_->Add(L"-");
  inOrderItem_ = add(IDS_STUDY_IN_ORDER, kInOrder);
  shuffledItem_ = add(IDS_STUDY_SHUFFLED, kShuffled);
  hideItem_ = add(IDS_STUDY_HIDE_ANSWER, kHideAnswer);
  skipItem_ = add(IDS_STUDY_SKIP_KNOWN, kSkipKnown);
  menu_->Add(L"-");
  stopItem_ = add(IDS_STUDY_STOP, kStop);
}

void Study::Command(std::size_t command) {
  Restore();
  switch (command) {
    case kInOrder:
    case kShuffled:
      SetShuffled(command == kShuffled);
      break;
    case kHideAnswer:
      hideAnswer_ = !hideAnswer_;
      settings::SettingsFile().Write(settings::kStudyHideAnswer, hideAnswer_);
      if (set_) {
        revealed_ = !hideAnswer_;
        kanji_.SetFactsHidden(!revealed_);
      }
      break;
    case kSkipKnown:
      skipKnown_ = !skipKnown_;
      settings::SettingsFile().Write(settings::kStudySkipKnown, skipKnown_);
      break;
    case kStop:
      Stop();
      break;
    default:
      Choose(static_cast<StudySet>(command));
      break;
  }
}

void Study::OnPopup() {
  Restore();
  // The characters' sets are counted once, when someone first looks; the
  // saved words change as the user adds and deletes them.
  if (!counted_) sizes_ = core::CountStudySets(kanji_.Data().Table());
  counted_ = true;
  sizes_[0] = WordList ? WordList->size() : 0;
  const std::optional<StudySet> current = set_ ? set_ : resume_;
  const std::wstring sizePattern = forms::LoadText(IDS_STUDY_SIZE);
  for (std::size_t i = 0; i < core::kStudySetCount; ++i) {
    const auto set = static_cast<StudySet>(i);
    const std::size_t size = sizes_[i];
    const std::wstring count = forms::FromU16(core::DecimalText(static_cast<std::int64_t>(size)));
    setItems_[i]->SetCaption(forms::FromU16(
        core::WithSize(U16Text(SetLabel(set)), forms::ToU16(forms::FormatMessageWithPath(sizePattern, count)))));
    setItems_[i]->SetEnabled(size > 0);
    setItems_[i]->SetChecked(current == set);
  }
  inOrderItem_->SetChecked(!shuffled_);
  shuffledItem_->SetChecked(shuffled_);
  hideItem_->SetChecked(hideAnswer_);
  skipItem_->SetChecked(skipKnown_);
  stopItem_->SetEnabled(current.has_value());
}

void Study::Restore() {
  if (restored_) return;
  restored_ = true;
  const settings::SettingsFile ini;
  shuffled_ = forms::ToU16(ini.Read(settings::kStudyOrder)) == core::kShuffledOrder;
  hideAnswer_ = ini.Read(settings::kStudyHideAnswer);
  skipKnown_ = ini.Read(settings::kStudySkipKnown);
  resume_ = core::ParseStudySetKey(forms::ToU16(ini.Read(settings::kStudySet)));
}

void Study::Choose(StudySet set) {
  Restore();
  resume_.reset();
  if (Start(set)) settings::SettingsFile().Write(settings::kStudySet, Key(set));
  show_();
}

bool Study::Start(StudySet set) {
  // All or nothing: everything that can fail (the seed's write, known.txt's
  // read, set.ini's) is done before the set being gone through is left.
  std::vector<char32_t> cards = Build(set, shuffled_);
  // Nothing to go through (the saved words are gone, the data is missing):
  // what was being gone through goes on.
  if (cards.empty()) return false;
  const bool words = set == StudySet::kWords;
  const std::size_t known = CountKnown(cards, words);
  std::size_t at = 0;
  {
    settings::SettingsFile ini;
    at = core::StoredCardIndex(
        forms::ToU16(ini.Read(settings::StringKey{settings::kStudySection, Key(set).c_str(), L""})), cards.size());
    if (set_) StorePosition(ini);
  }
  set_ = set;
  cards_ = std::move(cards);
  words_ = words;
  at_ = at;
  knownInSet_ = known;
  wheel_ = {};
  // The caption's words, read once a set: a move only puts numbers in.
  captionName_ = core::WithoutAccessKey(U16Text(SetLabel(set)));
  knownWord_ = U16Text(IDS_STUDY_KNOWN);
  usualCaption_ = U16Text(IDS_MAIN_CAPTION);
  SendMessageW(edt_.Handle(), EM_SETREADONLY, TRUE, 0);
  ShowCard();
  if (sayKnownDamaged_) {
    // Said once the set is going, without the marks, and the window shown.
    sayKnownDamaged_ = false;
    form_.Queue([] {
      throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_KNOWN_DAMAGED), settings::KnownFilePath()));
    });
  }
  return true;
}

std::vector<char32_t> Study::Build(StudySet set, bool shuffled) {
  std::vector<char32_t> cards;
  if (set == StudySet::kWords) {
    // The saved words' cards are their places in the list.
    cards.resize(WordList ? WordList->size() : 0);
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = static_cast<char32_t>(i);
  } else {
    cards = core::StudyOrder(kanji_.Data().Table(), set);
  }
  if (shuffled && !cards.empty()) core::FixedShuffle(cards, Seed(set));
  return cards;
}

std::uint32_t Study::Seed(StudySet set) {
  settings::SettingsFile ini;
  const std::wstring key = Key(set, L"Seed");
  if (const auto stored = core::ParseStoredSeed(forms::ToU16(ini.Read(settings::StringKey{settings::kStudySection, key.c_str(), L""})))) {
    return *stored;
  }
  // Made once for each set and kept: a shuffled set resumes the same.
  const std::uint32_t seed = GetTickCount() * 2654435761u ^ GetCurrentProcessId();
  ini.Write(settings::IntegerKey{settings::kStudySection, key.c_str(), 0}, static_cast<std::int32_t>(seed));
  return seed;
}

std::u16string Study::CardText(std::size_t index) const { return CardText(cards_[index], words_); }

std::u16string Study::CardText(char32_t card, bool words) {
  if (words) return WordList && card < WordList->size() ? (*WordList)[card] : std::u16string();
  std::u16string text;
  core::AppendCodePoint(text, card);
  return text;
}

std::u16string Study::AllCardsText() const {
  std::u16string text;
  for (std::size_t i = 0; i < cards_.size(); ++i) text += CardText(i);
  return text;
}

void Study::ShowCard() {
  revealed_ = !hideAnswer_;
  kanji_.SetFactsHidden(!revealed_);
  // The caption before the card: the frame Wine draws for a new caption,
  // then the box's paint; the other way round a move took longer (in-process
  // study benchmark).
  UpdateCaption();
  edt_.SetText(forms::FromU16(CardText(at_)));
}

void Study::UpdateCaption() {
  SetWindowTextW(form_.Handle(), forms::FromU16(core::StudyCaption(captionName_, at_, cards_.size(), knownInSet_,
                                                                   knownWord_, usualCaption_)).c_str());
}

void Study::Stop() {
  Restore();
  resume_.reset();
  if (!set_) return;
  {
    settings::SettingsFile ini;
    StorePosition(ini);
    ini.Write(settings::kStudySet, L"");
  }
  set_.reset();
  std::vector<char32_t>().swap(cards_);
  SendMessageW(edt_.Handle(), EM_SETREADONLY, FALSE, 0);
  kanji_.SetFactsHidden(false);
  revealed_ = true;
  SetWindowTextW(form_.Handle(), forms::LoadText(IDS_MAIN_CAPTION).c_str());
}

void Study::Showing() {
  Restore();
  if (resume_) {
    const StudySet set = *resume_;
    resume_.reset();
    Start(set);
  } else if (set_) {
    ShowCard();
  }
}

void Study::Hiding(settings::SettingsFile& ini) {
  if (set_) StorePosition(ini);
}

void Study::StorePosition(settings::SettingsFile& ini) {
  ini.Write(settings::IntegerKey{settings::kStudySection, Key(*set_).c_str(), 1}, static_cast<std::int32_t>(at_ + 1));
}

void Study::WordAdded(std::size_t place) {
  if (!set_ || !words_) return;
  core::AddWordCard(cards_, place);
  knownInSet_ = CountKnown(cards_, words_);
  UpdateCaption();
}

void Study::WordDeleted(std::size_t place) {
  if (!set_ || !words_) return;
  // WordList has lost the word already: the cards are renumbered to match.
  core::RemoveWordCard(cards_, at_, place);
  if (cards_.empty()) {
    Stop();
    return;
  }
  knownInSet_ = CountKnown(cards_, words_);
  ShowCard();
}

bool Study::Input(UINT message, WPARAM wParam) {
  if (message == WM_CHAR && eatChar_) {
    eatChar_ = false;
    return true;
  }
  if (!set_) return false;
  if (message == WM_MOUSEWHEEL) {
    // A turn away from the user goes back, one card a whole notch.
    const int steps = wheel_.Add(GET_WHEEL_DELTA_WPARAM(wParam));
    if (steps != 0) Move(steps > 0 ? core::StudyMove::kPrevious : core::StudyMove::kNext, steps > 0 ? steps : -steps);
    return true;
  }
  if (message != WM_KEYDOWN) return false;
  eatChar_ = false;
  // Ctrl+C and the like stay the box's.
  if (Down(VK_CONTROL) || Down(VK_MENU)) return false;
  switch (wParam) {
    case VK_RIGHT:
    case VK_NEXT:
      Move(core::StudyMove::kNext);
      return true;
    case VK_LEFT:
    case VK_PRIOR:
      Move(core::StudyMove::kPrevious);
      return true;
    case VK_HOME:
      Move(core::StudyMove::kFirst);
      return true;
    case VK_END:
      Move(core::StudyMove::kLast);
      return true;
    case VK_SPACE:
      eatChar_ = true;
      if (revealed_) {
        Move(core::StudyMove::kNext);
      } else {
        revealed_ = true;
        kanji_.SetFactsHidden(false);
      }
      return true;
    case 'K':
      eatChar_ = true;
      ToggleKnown();
      return true;
    case VK_BACK:
      eatChar_ = true;
      Stop();
      return true;
    default:
      return false;
  }
}

void Study::Move(core::StudyMove move, int times) {
  std::size_t to = at_;
  for (int i = 0; i < times; ++i) {
    to = core::MoveCard(cards_.size(), to, move, skipKnown_,
                        [this](std::size_t card) { return Known().Contains(CardText(card)); });
  }
  if (to == at_) return;
  at_ = to;
  ShowCard();
}

const core::KnownCards& Study::Known() {
  if (!knownRead_) {
    ReadKnown();
    sayKnownDamaged_ = knownDamaged_;
  }
  return known_;
}

void Study::ReadKnown() {
  // A missing file holds no marks; the first mark makes it in the program's own form.
  const std::wstring path = settings::KnownFilePath();
  const std::optional<core::KnownFile> file =
      settings::FileExists(path) ? settings::LoadKnownFile(path) : std::optional(core::KnownFile{});
  known_ = file ? core::KnownCards(file->lines) : core::KnownCards();
  knownEncoding_ = file ? file->encoding : core::KnownFileEncoding::kUtf16Le;
  knownDamaged_ = !file;
  knownRead_ = true;
}

std::size_t Study::CountKnown(const std::vector<char32_t>& cards, bool words) {
  const core::KnownCards& known = Known();
  std::size_t count = 0;
  for (const char32_t card : cards) count += known.Contains(CardText(card, words));
  return count;
}

void Study::ToggleKnown() {
  // The mark is made once known.txt holds it. The file is read again first,
  // so what another program wrote there meanwhile is kept: one that cannot
  // be read, or reads damaged, is never replaced, and one that could not be
  // written keeps the marks as they were.
  const std::wstring path = settings::KnownFilePath();
  ReadKnown();
  if (!knownDamaged_) {
    core::KnownCards marks = known_;
    marks.Toggle(CardText(at_));
    settings::SaveKnownFile(path, marks.Cards(), knownEncoding_);
    known_ = std::move(marks);
  }
  knownInSet_ = CountKnown(cards_, words_);
  UpdateCaption();
  if (knownDamaged_) throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_KNOWN_NOT_SAVED), path));
}

void Study::SetShuffled(bool shuffled) {
  if (shuffled == shuffled_) return;
  // The new order is made (and its seed stored) before anything changes.
  std::vector<char32_t> cards = set_ ? Build(*set_, shuffled) : std::vector<char32_t>();
  settings::SettingsFile().Write(settings::kStudyOrder,
                                 forms::FromU16(shuffled ? core::kShuffledOrder : core::kInOrder));
  shuffled_ = shuffled;
  if (!set_) return;
  // The card shown stays: it is looked for in the new order.
  const char32_t card = cards_[at_];
  cards_ = std::move(cards);
  at_ = static_cast<std::size_t>(std::find(cards_.begin(), cards_.end(), card) - cards_.begin());
  if (at_ == cards_.size()) at_ = 0;
  ShowCard();
}

}  // namespace display
