// What the display shows when text arrives from outside the program (the
// clipboard under the system-wide hotkey, the command line): one line, no
// control characters, no blanks at either end, well-formed UTF-16, and short
// enough that a megabyte on the clipboard costs no more than a word.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace core {

// The longest phrase, in UTF-16 code units. Counted in units rather than
// code points because that is what every later step pays for (the edit box,
// the font measurements, the hand-over message, the text's memory): 1,000
// units are 1,000 units whichever characters they hold. A character outside
// the BMP that would straddle the limit is dropped whole, so a phrase can
// end one unit short.
inline constexpr std::size_t kDisplayPhraseMaxUnits = 1000;

// The phrase for a text:
// - each line break becomes one space: CR LF, a lone CR, a lone LF, U+2028
//   and U+2029 are one break each (so a blank line gives two spaces); NEL
//   (U+0085), VT and FF are control characters and become a space anyway;
// - every other control character (U+0000-U+001F, U+007F-U+009F: NUL and
//   tabs included) becomes a space; spaces are not merged;
// - a surrogate without its partner becomes U+FFFD; pairs are kept whole;
// - blanks at both ends are dropped: the space and what became one, and the
//   other spaces of Unicode (U+00A0, U+1680, U+2000-U+200A, U+202F, U+205F,
//   the ideographic space U+3000);
// - the first kDisplayPhraseMaxUnits units after the leading blanks are kept,
//   and blanks left at the end by the cut are dropped too.
// Reads the leading blanks and then at most 2 x kDisplayPhraseMaxUnits + 1
// units (a CR LF is two units for one space); the rest of the input is never
// touched.
std::u16string DisplayPhrase(std::u16string_view text);

// The phrase for the command line's arguments (without the program's own
// name): the arguments joined with one space between them, then the same
// rules as DisplayPhrase. An empty argument adds nothing, not even a space.
// Reads no more of the arguments than DisplayPhrase reads of its text.
std::u16string DisplayPhraseFromArguments(std::span<const std::u16string_view> arguments);

}  // namespace core
