#include "core/font_catalogue.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace core {

namespace {

// The order that sorts `names` by `compare`, names that compare equal keeping
// their order: a bottom-up merge sort of indices. std::sort would not keep
// them, and a locale comparison that is not quite a strict weak order can
// walk its unguarded loops off the end of the array; a merge stays inside
// the array whatever the answers. Both sorts of the catalogue (faces and
// bare names) go through this one function, so the program carries one
// sort instead of two instantiations of std::stable_sort.
std::vector<std::size_t> StableOrder(const std::vector<std::u16string_view>& names, const NameCompare& compare) {
  const std::size_t count = names.size();
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::vector<std::size_t> merged(count);
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t low = 0; low < count; low += 2 * width) {
      const std::size_t middle = std::min(low + width, count);
      const std::size_t high = std::min(low + 2 * width, count);
      std::size_t left = low, right = middle, out = low;
      // The right run's entry goes first only when it is strictly less.
      while (left < middle && right < high) {
        merged[out++] = compare(names[order[right]], names[order[left]]) < 0 ? order[right++] : order[left++];
      }
      while (left < middle) merged[out++] = order[left++];
      while (right < high) merged[out++] = order[right++];
    }
    order.swap(merged);
  }
  return order;
}

void SortByName(std::vector<FontFace>& list, const NameCompare& compare) {
  std::vector<std::u16string_view> names;
  names.reserve(list.size());
  for (const FontFace& face : list) names.push_back(face.name);
  const std::vector<std::size_t> order = StableOrder(names, compare);
  std::vector<FontFace> sorted;
  sorted.reserve(list.size());
  for (const std::size_t i : order) sorted.push_back(std::move(list[i]));
  list.swap(sorted);
}

std::vector<FontFace> CollectAll(const std::vector<EnumeratedFont>& fonts, const NameCompare& compare) {
  std::vector<FontFace> list;
  list.reserve(fonts.size());
  for (const EnumeratedFont& font : fonts) CollectFontFamily(list, font, compare);
  return list;
}

// Merges the sorted printer faces into the sorted screen catalogue in one
// pass. Handling the printer faces one by one - find the first equal entry
// from the start, else insert at the bisected place - would be quadratic;
// this gives the same list because both inputs are sorted:
//  - the printer faces come in ascending order, so every screen entry that
//    sorts before the current printer face is final and can be emitted;
//  - the first screen entry not before it is the first equal one, if any
//    (equal names sit together in a sorted list), and it is not emitted yet
//    so that later equal printer faces find it again;
//  - a face inserted as printer-only has no equal screen entry, and every
//    printer face after it up to the next greater name equals it, so it is
//    the last emitted entry while they are merged into it.
std::vector<FontFace> MergePrinterFaces(std::vector<FontFace> screen, const std::vector<FontFace>& printer,
                                        const NameCompare& compare) {
  std::vector<FontFace> merged;
  merged.reserve(screen.size() + printer.size());
  std::size_t next = 0;  // first screen entry not yet emitted
  bool lastIsPrinterOnly = false;
  for (const FontFace& face : printer) {
    const std::uint32_t word = face.flags | FontFlags::kOnPrinter;
    while (next < screen.size() && compare(screen[next].name, face.name) < 0) {
      merged.push_back(std::move(screen[next++]));
      lastIsPrinterOnly = false;
    }
    if (next < screen.size() && compare(screen[next].name, face.name) == 0) {
      screen[next].flags |= word;
    } else if (lastIsPrinterOnly && compare(merged.back().name, face.name) == 0) {
      merged.back().flags |= word;
    } else {
      merged.push_back({face.name, word | FontFlags::kPrinterOnly});
      lastIsPrinterOnly = true;
    }
  }
  for (; next < screen.size(); ++next) merged.push_back(std::move(screen[next]));
  return merged;
}

// The names of a list, sorted, for lookups by bisection. Views into the
// caller's strings, which must outlive it.
class SortedNames {
 public:
  SortedNames(const std::vector<std::u16string>& names, const NameCompare& compare) : compare_(compare) {
    const std::vector<std::u16string_view> views(names.begin(), names.end());
    names_.reserve(views.size());
    for (const std::size_t i : StableOrder(views, compare)) names_.push_back(views[i]);
  }

  // Index of the first sorted name equal to `name`, or npos.
  std::size_t Find(std::u16string_view name) const {
    const auto it = std::lower_bound(names_.begin(), names_.end(), name,
                                     [&](std::u16string_view a, std::u16string_view b) { return compare_(a, b) < 0; });
    if (it == names_.end() || compare_(*it, name) != 0) return kNone;
    return static_cast<std::size_t>(it - names_.begin());
  }
  bool Holds(std::u16string_view name) const { return Find(name) != kNone; }

  std::size_t Size() const { return names_.size(); }
  std::u16string_view operator[](std::size_t i) const { return names_[i]; }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

 private:
  std::vector<std::u16string_view> names_;
  const NameCompare& compare_;
};

bool PassesFilters(const FontFace& face, TFontNameFilters collect, TFontNameFilters exclusive) {
  TFontNameFilters set = FontFilterSet(face.flags, face.name);
  // Here fnfPrinter stands for printer-only faces: a face the screen has too
  // must not be dropped when the printer attribute is not collected.
  if (!IsPrinterOnlyFont(face.flags)) set = set.Without(TFontNameFilter::fnfPrinter);
  const bool attributesAllowed = collect.Contains(set & kAttributeFontNameFilters);
  const bool kindCollected = !(set & collect & kKindFontNameFilters).Empty();
  return attributesAllowed && kindCollected && set.Contains(exclusive);
}

}  // namespace

int CollectFontFamily(std::vector<FontFace>& list, const EnumeratedFont& font, const NameCompare& compare) {
  if (!list.empty() && compare(list.back().name, font.faceName) == 0) return 1;
  list.push_back({font.faceName, FontFlagsOf(font)});
  return 1;
}

std::vector<FontFace> BuildFontCatalogue(const std::vector<EnumeratedFont>& screen,
                                         const std::vector<EnumeratedFont>* printer, const NameCompare& compare) {
  std::vector<FontFace> catalogue = CollectAll(screen, compare);
  SortByName(catalogue, compare);
  if (printer == nullptr) return catalogue;
  std::vector<FontFace> printerFaces = CollectAll(*printer, compare);
  SortByName(printerFaces, compare);
  return MergePrinterFaces(std::move(catalogue), printerFaces, compare);
}

std::vector<FontFace> FillFontNames(const std::vector<FontFace>& catalogue,
                                    const std::vector<std::u16string>& visibleNames,
                                    const std::vector<std::u16string>& invisibleNames, TFontNameFilters collect,
                                    TFontNameFilters exclusive, const NameCompare& compare) {
  const SortedNames visible(visibleNames, compare);
  const SortedNames invisible(invisibleNames, compare);
  std::vector<FontFace> shown;
  for (const FontFace& face : catalogue) {
    if (visible.Holds(face.name)) {
      shown.push_back(face);
    } else if (!invisible.Holds(face.name) && PassesFilters(face, collect, exclusive)) {
      shown.push_back(face);
    }
  }
  return shown;
}

void RemoveFontNames(std::vector<std::u16string>& target, const std::vector<std::u16string>& names,
                     const NameCompare& compare) {
  // The sorted views below point into `names`, which must not change while
  // `target` is compacted.
  if (&target == &names) {
    const std::vector<std::u16string> copy = names;
    RemoveFontNames(target, copy, compare);
    return;
  }
  // Deleting the first equal entry once per name, name after name, removes
  // from each group of equal names as many of its first occurrences in
  // `target` as `names` holds names of that group. Counting per group and
  // compacting `target` once gives that without rescanning it per name.
  const SortedNames sorted(names, compare);
  std::vector<std::size_t> toRemove(sorted.Size(), 0);  // counted at each group's first index
  for (std::size_t i = 0; i < sorted.Size(); ++i) ++toRemove[sorted.Find(sorted[i])];

  std::size_t kept = 0;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const std::size_t group = sorted.Find(target[i]);
    if (group != SortedNames::kNone && toRemove[group] > 0) {
      --toRemove[group];
      continue;
    }
    if (kept != i) target[kept] = std::move(target[i]);
    ++kept;
  }
  target.resize(kept);
}

}  // namespace core
