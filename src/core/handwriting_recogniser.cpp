#include "core/handwriting_recogniser.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/stroke_matching.h"

namespace core {
namespace {

// The input is cut down before anything else is done with it (each stroke
// by CleanStroke), so that no drawing, however long or strange, costs more
// than a busy hand's: no character has nearly this many strokes.
constexpr std::size_t kMostStrokes = 64;
// Stroke counts either side of the drawn one whose references are compared.
constexpr std::size_t kCountWindow = 2;
// The first pass's cost of a stroke of difference in count, beside the
// direction maps' distance (0 to 2), over the drawn count: a stroke more
// or less is about what one stroke's share of the map would differ by.
constexpr float kCountStep = 0.3f;

std::vector<std::vector<StrokePoint>> CleanDrawing(const std::vector<InkStroke>& drawing) {
  std::vector<std::vector<StrokePoint>> strokes;
  for (const InkStroke& stroke : drawing) {
    if (strokes.size() == kMostStrokes) break;
    std::vector<StrokePoint> points = CleanStroke(stroke);
    if (!points.empty()) strokes.push_back(std::move(points));
  }
  return strokes;
}

}  // namespace

std::uint16_t Likelihood(char32_t codePoint, int frequencyRank) {
  const bool kana = (codePoint >= 0x3041 && codePoint <= 0x309F) || (codePoint >= 0x30A0 && codePoint <= 0x30FF);
  if (kana) return 0;
  if (frequencyRank == kNoFreq) return kLeastLikely;
  return static_cast<std::uint16_t>(std::clamp(frequencyRank, 1, kLeastLikely - 1));
}

float LikelihoodFactor(std::uint16_t likelihood) {
  return 1 + kNearTie * static_cast<float>(std::min(likelihood, kLeastLikely)) / kLeastLikely;
}

HandwritingRecogniser::HandwritingRecogniser(const StrokeTable& strokes, const KanjiTable* facts) {
  if (strokes.State() != KanjiDataState::kOk) return;
  const std::size_t count = strokes.Size();
  // The frequency ranks by the stroke table's index, found by walking both
  // tables' ascending code points side by side.
  std::vector<int> ranks(count, kNoFreq);
  if (facts && facts->State() == KanjiDataState::kOk) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char32_t c = strokes.CodePointAt(i);
      while (k < facts->Size() && facts->CodePointAt(k) < c) ++k;
      if (k < facts->Size() && facts->CodePointAt(k) == c) ranks[i] = facts->RanksAt(k).freq;
    }
  }

  // Made in the table's order straight into the kept arrays: no second
  // copy, so the first opening of the pad touches the memory once.
  references_.reserve(count);
  maps_.reserve(count);
  // KanjiVG's characters have twelve strokes on average.
  shapes_.reserve(count * 12);
  std::vector<std::vector<StrokePoint>> lines;
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t c = strokes.CodePointAt(i);
    const std::optional<std::vector<StrokePath>> paths = strokes.Find(c);
    if (!paths || paths->empty() || paths->size() > kMostStrokes) continue;
    // The lines' room is kept from one character to the next.
    if (lines.size() < paths->size()) lines.resize(paths->size());
    for (std::size_t s = 0; s < paths->size(); ++s) ReferenceLine((*paths)[s], lines[s]);
    const InkFeatures features = DescribeInk(std::span(lines.data(), paths->size()));
    references_.push_back({c, static_cast<std::uint32_t>(shapes_.size()), static_cast<std::uint16_t>(paths->size()),
                           Likelihood(c, ranks[i])});
    shapes_.insert(shapes_.end(), features.shapes.begin(), features.shapes.end());
    maps_.push_back(features.map);
  }

  // Grouped by stroke count, so a drawing's window of counts is one run of
  // byCount_; within a count, by code point.
  std::vector<std::uint64_t> order(references_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = std::uint64_t{references_[i].strokeCount} << 32 | i;
  std::sort(order.begin(), order.end());
  byCount_.reserve(order.size());
  for (const std::uint64_t key : order) byCount_.push_back(static_cast<std::uint32_t>(key));
  const std::size_t mostStrokes = order.empty() ? 0 : static_cast<std::size_t>(order.back() >> 32);
  firstOfCount_.assign(mostStrokes + 2, 0);
  for (std::size_t strokesWanted = 0, k = 0; strokesWanted < firstOfCount_.size(); ++strokesWanted) {
    while (k < byCount_.size() && references_[byCount_[k]].strokeCount < strokesWanted) ++k;
    firstOfCount_[strokesWanted] = static_cast<std::uint32_t>(k);
  }
}

std::size_t HandwritingRecogniser::FeatureBytes() const {
  return references_.size() * sizeof(Reference) + shapes_.size() * sizeof(StrokeShape) +
         maps_.size() * sizeof(DirectionMap) + (byCount_.size() + firstOfCount_.size()) * sizeof(std::uint32_t);
}

std::vector<char32_t> HandwritingRecogniser::Recognise(const std::vector<InkStroke>& drawing,
                                                       std::size_t maxCandidates) const {
  return Recognise(drawing, maxCandidates, RecogniserTuning{});
}

std::vector<char32_t> HandwritingRecogniser::Recognise(const std::vector<InkStroke>& drawing, std::size_t maxCandidates,
                                                       const RecogniserTuning& tuning) const {
  std::vector<char32_t> candidates;
  if (references_.empty() || maxCandidates == 0) return candidates;
  const std::vector<std::vector<StrokePoint>> strokes = CleanDrawing(drawing);
  const std::size_t n = strokes.size();
  const std::size_t mostStrokes = firstOfCount_.size() - 2;
  if (n == 0 || n > mostStrokes + kCountWindow) return candidates;
  const InkFeatures ink = DescribeInk(strokes);

  const std::size_t lowest = n > kCountWindow ? n - kCountWindow : 1;
  const std::size_t highest = std::min(n + kCountWindow, mostStrokes);
  const std::size_t begin = firstOfCount_[lowest];
  const std::size_t end = firstOfCount_[highest + 1];

  // The first pass: the direction maps and the difference in count. Equal
  // costs go to the lower reference, by stroke count and then code point.
  std::vector<std::uint64_t> scored;
  scored.reserve(end - begin);
  const float countStep = kCountStep / static_cast<float>(n);
  // A key's tail is the reference's place in byCount_.
  for (std::size_t k = begin; k < end; ++k) {
    const std::size_t r = byCount_[k];
    const std::size_t m = references_[r].strokeCount;
    const float difference = static_cast<float>(m > n ? m - n : n - m);
    scored.push_back(CostKey(MapDistance(ink.map, maps_[r]) + countStep * difference, static_cast<std::uint32_t>(k)));
  }
  if (tuning.shortlist != 0 && scored.size() > tuning.shortlist) {
    std::sort(scored.begin(), scored.end());
    scored.resize(tuning.shortlist);
  }

  // The second: the strokes matched, whatever their order.
  MatchScratch scratch;
  JoinNeighbours(ink.shapes, scratch.joinedDrawn);
  for (std::uint64_t& key : scored) {
    const Reference& reference = references_[byCount_[KeyTail(key)]];
    const std::span<const StrokeShape> strokesOf(shapes_.data() + reference.firstShape, reference.strokeCount);
    const float cost = MatchCost(ink.shapes, strokesOf, scratch);
    key = CostKey(cost * LikelihoodFactor(reference.likelihood), KeyTail(key));
  }
  std::sort(scored.begin(), scored.end());
  const std::size_t kept = std::min(maxCandidates, scored.size());
  candidates.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) candidates.push_back(references_[byCount_[KeyTail(scored[i])]].codePoint);
  return candidates;
}

}  // namespace core
