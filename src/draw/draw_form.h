#pragma once
// The handwriting pad: a window of its own where a character the user
// cannot type is drawn, stroke by stroke, and chosen from the candidates
// the recogniser finds after every stroke; the choice goes into the
// display's text at its caret. Made at its first opening (with the
// recogniser over strokes.dat), only hidden when closed, so the ink stays
// for the next opening; its place and size are kept in set.ini ([Draw]).
#include <cstddef>
#include <optional>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "draw/candidate_list.h"
#include "draw/drawing_area.h"
#include "draw/recogniser_build.h"
#include "forms/button.h"
#include "forms/form.h"
#include "forms/window_icons.h"

namespace display {
class TfrmMain;
}

namespace draw {

// At most this many candidates are offered.
inline constexpr std::size_t kMaxCandidates = 20;

// A push button that hands the pad's keys (Backspace, Delete, 1 to 9, Esc,
// the access keys) to the pad while it has the focus; Enter presses the
// button itself.
class TPadButton : public forms::TButton {
 public:
  using TButton::TButton;
  std::function<bool(WPARAM key)> OnKey;
  std::function<bool(WPARAM character)> OnAccessKey;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TfrmDraw : public forms::TForm {
 public:
  // `display`: where a chosen character goes; its strokes.dat and
  // kanjidic.dat are the recogniser's references.
  TfrmDraw(forms::TApplication& application, display::TfrmMain& display);

  // In this order, which is also the tab order.
  TDrawingArea area;
  TPadButton btnUndo;
  TPadButton btnClear;
  TCandidateList lstCandidates;

  void FormCreate();
  void btnUndoClick();
  void btnClearClick();
  // Puts candidate `index` into the display's text and clears the pad.
  void Choose(std::size_t index);
  // The keys of the pad, wherever in it the focus is; true when used.
  bool PadKey(WPARAM key);
  // Alt and a character: the button whose caption has it as its access
  // key is clicked (the pad is no dialog, whose manager would do it).
  bool AccessKey(WPARAM character);
  // The recogniser's candidates for the ink, into the list.
  void UpdateCandidates();
  // Shows the pad (in front, the area focused), with the display's look.
  void ShowPad();
  // The recogniser (waits for it while it is being made).
  const core::HandwritingRecogniser& Recogniser() { return recogniser_->Get(); }

 protected:
  void Loaded() override;
  void OnCreate() override { FormCreate(); }
  void OnResize() override { PlaceControls(); }
  void OnGetMinMaxInfo(MINMAXINFO& info) override;
  void OnClose(forms::TCloseAction& action) override;
  void OnHide() override;
  void OnDpiChanged() override;

 private:
  void PlaceControls();
  void ApplyStoredPlace();
  void ApplyLook();

  display::TfrmMain& display_;
  std::optional<RecogniserBuild> recogniser_;
  forms::TWindowIcons icons_;
  bool placed_ = false;
};

// The one pad, made at its first opening.
extern TfrmDraw* frmDraw;

}  // namespace draw
