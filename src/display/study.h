#pragma once
// Going through a study set on the display window, one card at a time: the
// Study submenu, the card as the box's text (the box read-only meanwhile),
// the caption with the position, the keys and the wheel, the hidden answer,
// the known marks (known.txt) and [Study] in set.ini, written only once the
// user studies.
#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/known_cards.h"
#include "core/known_file.h"
#include "core/study_set.h"
#include "core/wheel_steps.h"
#include "kanji/kanji_help.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "settings/settings_file.h"

namespace display {

class Study {
 public:
  // `show` shows the display window as a left press on the icon does, or
  // brings it to the front when it is shown.
  Study(forms::TForm& form, forms::TEdit& edt, KanjiHelp& kanji, std::function<void()> show);

  // Adds the Study submenu at the end of `menu`; its items are worked out
  // as it opens (the sizes need kanjidic.dat).
  void AddMenu(forms::TMenuItem& menu);
  forms::TMenuItem* Menu() const { return menu_; }
  // What the submenu's record item does (the display window opens the
  // record window).
  std::function<void()> ShowRecord;

  // A set is being gone through.
  bool Active() const { return set_.has_value(); }
  std::optional<core::StudySet> Set() const { return set_; }
  std::size_t Position() const { return at_; }
  std::size_t Size() const { return cards_.size(); }
  bool Revealed() const { return revealed_; }
  // The set's name as the caption gives it, and all of its cards' text in
  // study order (a practice sheet prints the whole set).
  const std::u16string& SetName() const { return captionName_; }
  std::u16string AllCardsText() const;

  // Starts a set at the card where the user stopped in it, and shows the window.
  void Choose(core::StudySet set);
  // Stops studying: the box is editable again and keeps the card's text.
  void Stop();
  // The window is about to be shown: the card is put back in the box. The
  // first time, the set being gone through when the program last ended
  // resumes.
  void Showing();
  // The window is being hidden: the position is kept in set.ini, written
  // through `ini` with the window's size and place.
  void Hiding(settings::SettingsFile& ini);

  // The saved words' set follows the word list: a word added at `place`
  // (the end) joins the set's end, a word deleted from `place` leaves it.
  void WordAdded(std::size_t place);
  void WordDeleted(std::size_t place);

  // A key or the wheel in the box (the display window hands on its box's
  // forms::TEdit::OnInput); true: used, the box never sees it.
  bool Input(UINT message, WPARAM wParam);

 private:
  void OnPopup();
  void Restore();
  bool Start(core::StudySet set);
  // The set's cards in study order (shuffled or not); the set being gone
  // through is left as it is.
  std::vector<char32_t> Build(core::StudySet set, bool shuffled);
  void ShowCard();
  void UpdateCaption();
  void Move(core::StudyMove move, int times = 1);
  void ToggleKnown();
  void Command(std::size_t command);
  void SetShuffled(bool shuffled);
  void StorePosition(settings::SettingsFile& ini);
  std::uint32_t Seed(core::StudySet set);
  std::u16string CardText(std::size_t index) const;
  static std::u16string CardText(char32_t card, bool words);
  // The marks, read from known.txt the first time; a file that cannot be
  // read throws (the error is shown) and is tried again at the next use,
  // never taken as an empty list that a mark would then save over it. A
  // damaged file gives no marks and is said once the set has started.
  const core::KnownCards& Known();
  void ReadKnown();
  std::size_t CountKnown(const std::vector<char32_t>& cards, bool words);

  forms::TForm& form_;
  forms::TEdit& edt_;
  KanjiHelp& kanji_;
  std::function<void()> show_;

  forms::TMenuItem* menu_ = nullptr;
  std::array<forms::TMenuItem*, core::kStudySetCount> setItems_{};
  forms::TMenuItem* inOrderItem_ = nullptr;
  forms::TMenuItem* shuffledItem_ = nullptr;
  forms::TMenuItem* hideItem_ = nullptr;
  forms::TMenuItem* skipItem_ = nullptr;
  forms::TMenuItem* stopItem_ = nullptr;
  core::StudySetSizes sizes_{};
  bool counted_ = false;

  // The set, its cards in study order (code points; for the saved words,
  // their places in WordList) and the card shown.
  std::optional<core::StudySet> set_;
  std::vector<char32_t> cards_;
  bool words_ = false;
  std::size_t at_ = 0;
  // Counted from the cards and the marks whenever either changes.
  std::size_t knownInSet_ = 0;
  core::WheelSteps wheel_;
  bool revealed_ = true;
  std::u16string captionName_, knownWord_, usualCaption_;

  bool restored_ = false;
  std::optional<core::StudySet> resume_;  // the stored set, until the first show
  bool shuffled_ = false;
  bool hideAnswer_ = false;
  bool skipKnown_ = false;
  // A key used here also makes a character (Space, K, Backspace): it is
  // not handed to the box after the key.
  bool eatChar_ = false;
  core::KnownCards known_;
  bool knownRead_ = false;
  // known.txt does not decode whole: it is not written until it does.
  bool knownDamaged_ = false;
  bool sayKnownDamaged_ = false;
  // The encoding known.txt is written in: the one it was read in.
  core::KnownFileEncoding knownEncoding_ = core::KnownFileEncoding::kUtf16Le;
};

}  // namespace display
