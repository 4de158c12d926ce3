// The byte format of known.txt, the cards marked as known. The program
// writes UTF-16LE with its mark as it writes words.txt; a file someone
// edited may be in another encoding, and a mark made later is written in
// that encoding, so the other programs that read the file keep reading it.
// Unlike words.txt, a file that does not decode whole is damaged: the marks
// of a damaged file are not guessed, and it is never written over.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class KnownFileEncoding { kUtf16Le, kUtf16Be, kUtf8WithMark, kUtf8, kAnsi };

// The system's ANSI code page, both ways, exact: nothing when the bytes are
// no text of the code page, or when the code page cannot hold the text as
// it is (the program passes MultiByteToWideChar with MB_ERR_INVALID_CHARS
// and WideCharToMultiByte with its round trip checked).
using ExactAnsiDecoder = std::function<std::optional<std::u16string>(std::string_view)>;
using ExactAnsiEncoder = std::function<std::optional<std::string>(std::u16string_view)>;

struct KnownFile {
  KnownFileEncoding encoding = KnownFileEncoding::kUtf16Le;
  std::vector<std::u16string> lines;
};

// Decodes known.txt. FF FE: UTF-16LE, FE FF: UTF-16BE, EF BB BF: UTF-8;
// without a mark, UTF-8 when the bytes are UTF-8, else the ANSI code page
// (`ansi` is asked only then). Nothing (damaged) when the text does not
// decode whole: a broken or over-long UTF-8 sequence, a surrogate in UTF-8,
// an odd byte after UTF-16, bytes the code page refuses, or U+0000 anywhere.
// Lone surrogates in UTF-16 are kept: a saved word may hold one, and the
// program writes it so. Lines are split as the word list's are. An empty
// file is UTF-8 without a mark, as an editor's new file is.
std::optional<KnownFile> ReadKnownFile(std::string_view bytes, const ExactAnsiDecoder& ansi);

// The bytes of known.txt holding `lines` (none holds a line break), each
// followed by CR LF, in `encoding` with its mark where it has one. Where
// that encoding cannot give the lines back as they are (the code page lacks
// a character, UTF-8 a lone surrogate, the bytes would read as another
// encoding), UTF-16LE with its mark, which holds anything. `encoding` is
// set to the one the file will be read as next.
std::string WriteKnownFile(const std::vector<std::u16string>& lines, KnownFileEncoding& encoding,
                           const ExactAnsiEncoder& ansi);

}  // namespace core
