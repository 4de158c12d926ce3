// The byte format of words.txt, the saved word list: written as UTF-16
// little-endian with a byte-order mark, read in any of the encodings older
// copies of the file or hand-edited files may be in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Bytes of words.txt for a word list: FF FE, then each word as UTF-16LE
// followed by CR LF (0D 00 0A 00). The last word gets its CR LF too, so an
// empty list is just FF FE. Words are written as they are: a word holding a
// line break comes back as several words.
std::string SaveWords(const std::vector<std::u16string>& words);

// Converts bytes in the system's ANSI code page to UTF-16 (the program passes
// MultiByteToWideChar(CP_ACP)). Given the whole file when it has no mark.
using AnsiDecoder = std::function<std::u16string(std::string_view)>;

// Decodes words.txt bytes. The mark picks the encoding: FF FE UTF-16LE,
// FE FF UTF-16BE, EF BB BF UTF-8; without a complete mark the whole file goes
// through `ansi`. The text ends at its first U+0000. Lines end at CR, LF or
// U+2028; CR LF, CR LF U+2028 and the like count as one break, LF CR as two,
// and a break at the very end adds no empty word. Lines are not trimmed.
//
// UTF-8: a lead byte whose continuation bytes are missing or not 10xxxxxx
// makes the whole text empty. Four-byte forms decode to a surrogate pair
// (rare kanji such as U+20BB7 live there). What cannot be a character - a
// stray continuation byte, a byte F8..FF, an over-long form, a value above
// U+10FFFF - becomes U+FFFD, one per byte or per well-formed sequence.
// Three-byte forms of surrogates are kept as those code units, so a pair
// written that way (CESU-8) comes back as its character.
std::vector<std::u16string> LoadWords(std::string_view bytes, const AnsiDecoder& ansi);

// The lines of a decoded text, split as LoadWords splits them (above).
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Whether `word` holds what LoadWords splits or ends a line at (CR, LF,
// U+2028, U+0000): such a word would not come back whole from the file.
bool HoldsLineBreak(std::u16string_view word);

}  // namespace core
