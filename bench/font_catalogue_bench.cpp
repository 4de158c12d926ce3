// Building and filtering the font catalogue at sizes far beyond a real
// system's few hundred faces, to show the growth: the one-pass printer merge
// and the sorted name lookups against the step-by-step versions. The
// step-by-step ones stop at 10,000 faces; their quadratic growth would take
// minutes per iteration at 100,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/font_catalogue.h"
#include "core/font_flags.h"
#include "oracles/ascii_case_insensitive_compare.h"
#include "oracles/naive_catalogue.h"

namespace {

const core::NameCompare kCompare = oracles::AsciiCaseInsensitiveCompare;

// Synthetic enumeration results for `faces` screen faces and as many printer
// faces: half of the printer's are screen faces spelled in another case, half
// are printer-only. Like the system, the enumeration reports many faces once
// per charset one right after the other, in no particular name order.
struct Enumeration {
  std::vector<core::EnumeratedFont> screen;
  std::vector<core::EnumeratedFont> printer;
};

std::u16string FaceName(std::size_t index, char16_t kind) {
  static const std::u16string kPrefixes[] = {u"MS ", u"@MS ", u"Noto Sans ", u"HG", u"Arial ", u"Courier "};
  std::u16string name = kPrefixes[index % std::size(kPrefixes)];
  name += kind;
  for (std::size_t rest = index; rest > 0; rest /= 26) name += static_cast<char16_t>(u'a' + rest % 26);
  return name;
}

std::u16string VaryCase(std::u16string name, std::mt19937& random) {
  for (char16_t& c : name) {
    if (c >= u'a' && c <= u'z' && random() % 3 == 0) c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return name;
}

void AddReports(std::vector<core::EnumeratedFont>& fonts, std::u16string name, std::uint32_t fontType,
                std::mt19937& random) {
  static const std::uint8_t kCharSets[] = {0, 128, 2, 161, 204};
  const std::size_t charSets = 1 + random() % 3;
  for (std::size_t i = 0; i < charSets; ++i) {
    fonts.push_back({name, fontType, kCharSets[(i + name.size()) % std::size(kCharSets)],
                     static_cast<std::uint8_t>(random() % 4)});
  }
}

Enumeration MakeEnumeration(std::size_t faces) {
  std::mt19937 random(static_cast<std::uint32_t>(faces));
  std::vector<std::size_t> order(faces);
  for (std::size_t i = 0; i < faces; ++i) order[i] = i;

  Enumeration result;
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t i : order) AddReports(result.screen, FaceName(i, u'S'), 1u << (random() % 3), random);
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t n = 0; n < faces; ++n) {
    const std::size_t i = order[n];
    std::u16string name = n % 2 == 0 ? VaryCase(FaceName(i, u'S'), random) : FaceName(i, u'P');
    AddReports(result.printer, std::move(name), 2 | (random() % 2) * 4, random);
  }
  return result;
}

// A combo box that hides and forces a twentieth of the faces each, half of
// the names present in the catalogue and half not.
struct NameLists {
  std::vector<std::u16string> visible;
  std::vector<std::u16string> invisible;
};

NameLists MakeNameLists(std::size_t faces) {
  NameLists lists;
  for (std::size_t i = 0; i < faces / 20; ++i) {
    lists.visible.push_back(FaceName(i * 20, i % 2 == 0 ? u'S' : u'X'));
    lists.invisible.push_back(FaceName(i * 20 + 7, i % 2 == 0 ? u'P' : u'X'));
  }
  return lists;
}

template <typename Build>
void RunBuild(benchmark::State& state, Build build) {
  const auto faces = static_cast<std::size_t>(state.range(0));
  const Enumeration enumeration = MakeEnumeration(faces);
  std::size_t entries = 0;
  for (auto _ : state) {
    const std::vector<core::FontFace> catalogue = build(enumeration.screen, &enumeration.printer, kCompare);
    entries = catalogue.size();
    benchmark::DoNotOptimize(catalogue.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetComplexityN(state.range(0));
}

template <typename Fill>
void RunFill(benchmark::State& state, Fill fill) {
  const auto faces = static_cast<std::size_t>(state.range(0));
  const Enumeration enumeration = MakeEnumeration(faces);
  const std::vector<core::FontFace> catalogue =
      core::BuildFontCatalogue(enumeration.screen, &enumeration.printer, kCompare);
  const NameLists lists = MakeNameLists(faces);
  std::size_t shown = 0;
  for (auto _ : state) {
    const std::vector<core::FontFace> items =
        fill(catalogue, lists.visible, lists.invisible, core::kAllButLyingFontFilters, {}, kCompare);
    shown = items.size();
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["shown"] = static_cast<double>(shown);
  state.SetComplexityN(state.range(0));
}

void BM_BuildFontCatalogue(benchmark::State& state) { RunBuild(state, core::BuildFontCatalogue); }
void BM_BuildFontCatalogueNaive(benchmark::State& state) { RunBuild(state, naive::BuildFontCatalogue); }
void BM_FillFontNames(benchmark::State& state) { RunFill(state, core::FillFontNames); }
void BM_FillFontNamesNaive(benchmark::State& state) { RunFill(state, naive::FillFontNames); }

BENCHMARK(BM_BuildFontCatalogue)
    ->Arg(1'000)->Arg(3'000)->Arg(10'000)->Arg(30'000)->Arg(100'000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_BuildFontCatalogueNaive)
    ->Arg(1'000)->Arg(3'000)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);
BENCHMARK(BM_FillFontNames)
    ->Arg(1'000)->Arg(3'000)->Arg(10'000)->Arg(30'000)->Arg(100'000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_FillFontNamesNaive)
    ->Arg(1'000)->Arg(3'000)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);

}  // namespace

BENCHMARK_MAIN();
