// Straightforward versions of the catalogue routines, written step by step
// the slow way: every lookup scans a list from the start and every
// printer-only face is inserted on its own. The tests check the real
// routines against these, and the benchmarks show what the one-pass merge
// and the sorted lookups save. Not part of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_catalogue.h"
#include "core/font_flags.h"

namespace naive {

// Only neighbouring repeats are dropped: each font is compared with the last one kept, so A, A, B,
// A ends as A, A, B once sorted. The first of a run supplies the flags, and those of its repeats
// are lost.
inline std::vector<core::FontFace> CollectAndSort(const std::vector<core::EnumeratedFont>& fonts,
                                                  const core::NameCompare& compare) {
  std::vector<core::FontFace> list;
  for (const core::EnumeratedFont& font : fonts) {
    if (!list.empty() && compare(list.back().name, font.faceName) == 0) continue;
    list.push_back({font.faceName, core::FontFlagsOf(font)});
  }
  // A stable sort leaves equal names in enumeration order, so FirstEqual finds the one enumerated
  // first.
  std::stable_sort(list.begin(), list.end(),
                   [&](const core::FontFace& a, const core::FontFace& b) { return compare(a.name, b.name) < 0; });
  return list;
}

inline std::ptrdiff_t FirstEqual(const std::vector<core::FontFace>& list, std::u16string_view name,
                                 const core::NameCompare& compare) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (compare(list[i].name, name) == 0) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The place that keeps `list` sorted, by bisection.
inline std::size_t InsertionPoint(const std::vector<core::FontFace>& list, std::u16string_view name,
                                  const core::NameCompare& compare) {
  // Names before low compare less than `name`, and those from high on do not. For E in B, D, F: D
  // is less, so low becomes 2; F is not, so high becomes 2, and 2 is returned.
  std::size_t low = 0;
  std::size_t high = list.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (compare(list[middle].name, name) < 0) {
      low = middle + 1;
    } else {
      // An equal name also moves high down, so the result lies before any equals.
      high = middle;
    }
  }
  return low;
}

// A null printer leaves the screen faces as they are, without kOnPrinter; an empty printer list
// gives the same result.
inline std::vector<core::FontFace> BuildFontCatalogue(const std::vector<core::EnumeratedFont>& screen,
                                                      const std::vector<core::EnumeratedFont>* printer,
                                                      const core::NameCompare& compare) {
  std::vector<core::FontFace> catalogue = CollectAndSort(screen, compare);
  if (printer == nullptr) return catalogue;
  for (const core::FontFace& face : CollectAndSort(*printer, compare)) {
    std::uint32_t word = face.flags | core::FontFlags::kOnPrinter;
    const std::ptrdiff_t found = FirstEqual(catalogue, face.name, compare);
    if (found >= 0) {
      // Only the first equal entry takes the printer's flags. A printer name left twice by
      // CollectAndSort finds its own earlier insertion here and keeps kPrinterOnly.
      catalogue[static_cast<std::size_t>(found)].flags |= word;
    } else {
      word |= core::FontFlags::kPrinterOnly;
      const auto at = static_cast<std::ptrdiff_t>(InsertionPoint(catalogue, face.name, compare));
      // Inserting in sorted position matters to the next face too, as its bisection needs a sorted
      // list.
      catalogue.insert(catalogue.begin() + at, core::FontFace{face.name, word});
    }
  }
  return catalogue;
}

inline bool Holds(const std::vector<std::u16string>& names, std::u16string_view name,
                  const core::NameCompare& compare) {
  for (const std::u16string& entry : names) {
    if (compare(entry, name) == 0) return true;
  }
  return false;
}

// The name lists outrank the filters, and the result keeps the catalogue's order.
inline std::vector<core::FontFace> FillFontNames(const std::vector<core::FontFace>& catalogue,
                                                 const std::vector<std::u16string>& visibleNames,
                                                 const std::vector<std::u16string>& invisibleNames,
                                                 core::TFontNameFilters collect, core::TFontNameFilters exclusive,
                                                 const core::NameCompare& compare) {
  using enum core::TFontNameFilter;
  std::vector<core::FontFace> target;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const core::FontFace& face = catalogue[i];
    bool shown = false;
    // Tested first, so a name in both lists is shown.
    if (!visibleNames.empty() && Holds(visibleNames, face.name, compare)) {
      shown = true;
    } else if (!invisibleNames.empty() && Holds(invisibleNames, face.name, compare)) {
      shown = false;
    } else {
      core::TFontNameFilters set = core::FontFilterSet(catalogue, static_cast<std::ptrdiff_t>(i));
      // fnfPrinter stays only on printer-only faces, so a face the screen also has isn't rejected
      // when `collect` lacks fnfPrinter.
      if (!core::IsPrinterOnlyFont(catalogue, static_cast<std::ptrdiff_t>(i))) set = set.Without(fnfPrinter);
      bool attributesCollected = true;
      // Each of these attributes the face has must be collected: a fixed-pitch symbol font needs
      // both fnfFixedPitch and fnfSymbolFont in `collect`.
      for (auto member : {fnfPrinter, fnfSymbolFont, fnfJapanese, fnfFixedPitch, fnfLyingFont}) {
        if (set.Has(member) && !collect.Has(member)) attributesCollected = false;
      }
      bool kindCollected = false;
      // One collected kind is enough, but a face with none of the four is not shown.
      for (auto member : {fnfDevice, fnfVector, fnfRaster, fnfTrueType}) {
        if (set.Has(member) && collect.Has(member)) kindCollected = true;
      }
      bool exclusiveHeld = true;
      // The face must have every member of `exclusive`; an empty set demands nothing.
      for (int ordinal = 0; ordinal < core::kFontNameFilterCount; ++ordinal) {
        const auto member = static_cast<core::TFontNameFilter>(ordinal);
        if (exclusive.Has(member) && !set.Has(member)) exclusiveHeld = false;
      }
      shown = attributesCollected && kindCollected && exclusiveHeld;
    }
    if (shown) target.push_back(face);
  }
  return target;
}

// Each entry of `names` removes at most one match, the first, so a name listed twice can remove
// two.
inline void RemoveFontNames(std::vector<std::u16string>& target, const std::vector<std::u16string>& names,
                            const core::NameCompare& compare) {
  for (const std::u16string& name : names) {
    for (auto it = target.begin(); it != target.end(); ++it) {
      if (compare(*it, name) == 0) {
        target.erase(it);
        // The erase invalidates `it`, so the loop must end before stepping it.
        break;
      }
    }
  }
}

}  // namespace naive
