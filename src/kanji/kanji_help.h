#pragma once
// What the display offers people learning to write kanji: the stroke-order
// font in place of the chosen one, the strip of the characters' facts under
// the big text (both off until the user turns them on), and the canvas that
// plays the characters' strokes in place of the box.
#include <string>

#include "kanji/kanji_facts.h"
#include "kanji/kanji_strip.h"
#include "kanji/stroke_order_font.h"
#include "forms/colors.h"
#include "forms/edit.h"
#include "forms/menu.h"
#include "kanji/stroke_canvas.h"
#include "kanji/stroke_data_file.h"
#include "kanji/word_data.h"

namespace display {

class KanjiHelp {
 public:
  // `edt` is the display's box: its face is the one stroke order replaces,
  // its text the one the strip describes; `designFace` the box's face until
  // the chosen one is known.
  KanjiHelp(forms::TForm& form, forms::TEdit& edt, std::wstring designFace, forms::TextMeasure& measure);

  TKanjiStrip strip;
  // Hidden until the strokes are played.
  TStrokeCanvas canvas;

  // Stroke order as asked for (the setting); it shows only when the font is
  // there too.
  bool StrokeOrder() const { return strokeOrder_; }
  void SetStrokeOrder(bool on);
  bool StrokeOrderShown();
  bool Info() const { return info_; }
  void SetInfo(bool on);

  // Both settings as stored, before the tray icon is added: nothing is
  // looked up or read yet.
  void Restore(bool strokeOrder, bool info);
  // After the tray icon: the settings take effect (the font is looked for
  // only when stroke order is on).
  void Start();

  // The face and colours the user chose for the display.
  void SetChosenLook(const std::wstring& face, forms::TColor back, forms::TColor fore);
  // The Stroke order item as the menu opens: greyed, with a word why, when
  // the font is nowhere (looked for now, the first time).
  void UpdateStrokeOrderItem(forms::TMenuItem& item);
  // The display's text changed.
  void TextChanged();
  // A study card's answer hidden: the strip gives the code points alone,
  // and no words.
  void SetFactsHidden(bool hidden);
  // A review's card, whatever the facts' setting: its front alone (no
  // `head`: the strip hidden), or its answer, the strip shown with `head`
  // (the choices) before the words and facts. Off: the setting again. The
  // caller places the strip anew.
  void SetReview(bool reviewing, std::wstring head = {});
  // Places the strip at the bottom of the client area, and the canvas where
  // the box goes above it; the height left above the strip.
  int PlaceStrip(int clientWidth, int clientHeight);

  // The Play the strokes item as the menu opens: greyed, with a word why,
  // when strokes.dat is missing or damaged (read now, the first time).
  void UpdatePlayItem(forms::TMenuItem& item);
  // The canvas in place of the box, playing the text's first characters;
  // false, the box kept, when there is no data or nothing to play.
  bool PlayStrokes();
  // Back to the box with its text as it was.
  void LeaveCanvas();
  bool Playing() const { return canvas.Visible(); }
  // The height the display's size rule gives its characters in a box
  // `textHeight` high: all of it, except in stroke order, whose lines are
  // taller than its characters and must fit whole.
  int CharacterHeight(int textHeight);

  StrokeOrderFont& Font() { return font_; }
  KanjiData& Data() { return data_; }
  WordData& Words() { return words_; }
  StrokeData& Strokes() { return strokes_; }

 private:
  void ApplyFace();

  forms::TEdit& edt_;
  forms::TextMeasure& measure_;
  StrokeOrderFont font_;
  KanjiData data_;
  WordData words_;
  StrokeData strokes_;
  std::wstring chosenFace_;
  bool strokeOrder_ = false;
  bool info_ = false;
  bool factsHidden_ = false;
  bool reviewing_ = false;
  bool started_ = false;
};

}  // namespace display
