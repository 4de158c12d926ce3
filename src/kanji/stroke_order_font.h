#pragma once
// The stroke-order font, KanjiStrokeOrders (by Ulrich Apel): each stroke of
// each kanji is drawn with its number. It is used when it is installed on
// the system, or when a KanjiStrokeOrders*.ttf lies beside the program,
// which is then loaded for this process only: a portable user unzips it
// next to the program and nothing is installed.
#include <optional>
#include <string>
#include <vector>

#include "forms/private_font.h"
#include "forms/text_measure.h"

namespace display {

inline constexpr wchar_t kStrokeOrderFace[] = L"KanjiStrokeOrders";

class StrokeOrderFont {
 public:
  enum class Source { kNone, kInstalled, kBesideProgram };

  // The program looks for kStrokeOrderFace beside itself; tests name
  // another face or folder (a folder ends with a backslash).
  StrokeOrderFont() = default;
  StrokeOrderFont(std::wstring face, std::wstring folder);

  // Where the font comes from, looked up the first time it is asked (a
  // font enumeration, and perhaps the loading of a file of some
  // megabytes): never during the start-up, and once per run.
  Source Where();
  bool Available() { return Where() != Source::kNone; }
  bool LookedUp() const { return source_.has_value(); }
  const std::wstring& Face() const { return face_; }

  // The character height at which the face's whole line is `lineHeight`
  // high. Its lines are a third taller than its characters (the numbers
  // stand above and below the strokes), and the characters sit low in
  // them: at the display's usual size, characters as tall as the window,
  // the bottom strokes and their numbers would be cut off.
  int CharacterHeightForLine(int lineHeight, forms::TextMeasure& measure);

 private:
  Source LookUp();

  std::wstring face_ = kStrokeOrderFace;
  std::wstring folder_;  // empty: the program's folder
  std::optional<Source> source_;
  forms::PrivateFontFile file_;
  int lineOfCharacter_ = 0;  // the line height of characters kProbeHeight high
};

// The font files named after `face` in `folder` ("<face>*.ttf"), in the
// order they are tried: the highest name (the newest version) first.
std::vector<std::wstring> FontFilesFor(const std::wstring& face, const std::wstring& folder);

// The first of `files` that, loaded for this process, gives `face`; a file
// that holds no font, or fonts of other faces only, is passed over (and let
// go again). Not loaded when none does.
forms::PrivateFontFile LoadFaceFromFiles(const std::wstring& face, const std::vector<std::wstring>& files);

}  // namespace display
