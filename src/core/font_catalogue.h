// The process-wide list of font faces and the routines that build and filter
// it. What only the system can answer (the faces it enumerates, the locale's
// case-insensitive name order) comes in as parameters.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_flags.h"

namespace core {

// <0, 0 or >0 like CompareStringW minus 2. Every name comparison of the
// catalogue goes through the one function, so that duplicates, sort order,
// lookups and insertion points agree with each other.
using NameCompare = std::function<int(std::u16string_view, std::u16string_view)>;

// The enumeration callback's work: appends the face unless it repeats the
// last entry (the system reports a face once per charset, one right after
// the other). Returns 1, "go on enumerating".
int CollectFontFamily(std::vector<FontFace>& list, const EnumeratedFont& font, const NameCompare& compare);

// Screen faces, sorted, with the printer's faces merged in: a face found on
// both gets the OR of both words and kOnPrinter; a printer-only face is
// inserted at its sorted place with kOnPrinter | kPrinterOnly. `printer` is
// null when the system lists no printer.
std::vector<FontFace> BuildFontCatalogue(const std::vector<EnumeratedFont>& screen,
                                         const std::vector<EnumeratedFont>* printer, const NameCompare& compare);

// The catalogue entries a combo box lists, in catalogue order, each with its
// unchanged flag word. A name in `visibleNames` is always listed, one in
// `invisibleNames` never; every other face must have only attributes that
// `collect` allows (fnfPrinter standing for printer-only faces), share a kind
// with `collect` and hold every member of `exclusive`.
std::vector<FontFace> FillFontNames(const std::vector<FontFace>& catalogue,
                                    const std::vector<std::u16string>& visibleNames,
                                    const std::vector<std::u16string>& invisibleNames, TFontNameFilters collect,
                                    TFontNameFilters exclusive, const NameCompare& compare);

// For each of `names` in turn, deletes the first entry of `target` equal to
// it: a name given once removes one occurrence only.
void RemoveFontNames(std::vector<std::u16string>& target, const std::vector<std::u16string>& names,
                     const NameCompare& compare);

}  // namespace core
