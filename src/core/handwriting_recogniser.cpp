#include "core/handwriting_recogniser.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/stroke_matching.h"

namespace core {
namespace {

// The input is cut down before anything else is done with it, so that no
// drawing, however long or strange, costs more than a busy hand's: no
// character has nearly this many strokes, and a stroke is reduced to a few
// points in the end anyway.
constexpr std::size_t kMostStrokes = 64;
constexpr std::size_t kMostPointsPerStroke = 512;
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
    const std::size_t step = (stroke.size() + kMostPointsPerStroke - 1) / kMostPointsPerStroke;
    std::vector<StrokePoint> points;
    points.reserve(std::min(stroke.size(), kMostPointsPerStroke + 1));
    auto take = [&points](const InkPoint& p) {
      if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back({p.x, p.y});
    };
    for (std::size_t i = 0; i < stroke.size(); i += step) take(stroke[i]);
    if (step > 1 && !stroke.empty() && (stroke.size() - 1) % step != 0) take(stroke.back());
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

  std::vector<Reference> found;
  std::vector<StrokeShape> shapes;
  std::vector<DirectionMap> maps;
  found.reserve(count);
  maps.reserve(count);
  std::vector<std::vector<StrokePoint>> lines;
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t c = strokes.CodePointAt(i);
    const std::optional<std::vector<StrokePath>> paths = strokes.Find(c);
    if (!paths || paths->empty() || paths->size() > kMostStrokes) continue;
    // The lines' room is kept from one character to the next.
    if (lines.size() < paths->size()) lines.resize(paths->size());
    for (std::size_t s = 0; s < paths->size(); ++s) ReferenceLine((*paths)[s], lines[s]);
    InkFeatures features = DescribeInk(std::span(lines.data(), paths->size()));
    found.push_back({c, static_cast<std::uint32_t>(shapes.size()), static_cast<std::uint16_t>(paths->size()),
                     Likelihood(c, ranks[i])});
    shapes.insert(shapes.end(), features.shapes.begin(), features.shapes.end());
    maps.push_back(features.map);
  }

  // Grouped by stroke count, so a drawing's window of counts is one run.
  std::vector<std::uint64_t> order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) order[i] = std::uint64_t{found[i].strokeCount} << 32 | i;
  std::sort(order.begin(), order.end());
  references_.reserve(found.size());
  maps_.reserve(found.size());
  shapes_.reserve(shapes.size());
  for (const std::uint64_t key : order) {
    const std::size_t index = static_cast<std::uint32_t>(key);
    Reference reference = found[index];
    const std::uint32_t first = reference.firstShape;
    reference.firstShape = static_cast<std::uint32_t>(shapes_.size());
    shapes_.insert(shapes_.end(), shapes.begin() + first, shapes.begin() + first + reference.strokeCount);
    references_.push_back(reference);
    maps_.push_back(maps[index]);
  }
  const std::size_t mostStrokes = references_.empty() ? 0 : references_.back().strokeCount;
  firstOfCount_.assign(mostStrokes + 2, 0);
  for (std::size_t strokesWanted = 0, r = 0; strokesWanted < firstOfCount_.size(); ++strokesWanted) {
    while (r < references_.size() && references_[r].strokeCount < strokesWanted) ++r;
    firstOfCount_[strokesWanted] = static_cast<std::uint32_t>(r);
  }
}

std::size_t HandwritingRecogniser::FeatureBytes() const {
  return references_.size() * sizeof(Reference) + shapes_.size() * sizeof(StrokeShape) +
         maps_.size() * sizeof(DirectionMap) + firstOfCount_.size() * sizeof(std::uint32_t);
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
  for (std::size_t r = begin; r < end; ++r) {
    const std::size_t m = references_[r].strokeCount;
    const float difference = static_cast<float>(m > n ? m - n : n - m);
    scored.push_back(CostKey(MapDistance(ink.map, maps_[r]) + countStep * difference, static_cast<std::uint32_t>(r)));
  }
  if (tuning.shortlist != 0 && scored.size() > tuning.shortlist) {
    std::sort(scored.begin(), scored.end());
    scored.resize(tuning.shortlist);
  }

  // The second: the strokes matched, whatever their order.
  MatchScratch scratch;
  JoinNeighbours(ink.shapes, scratch.joinedDrawn);
  for (std::uint64_t& key : scored) {
    const Reference& reference = references_[KeyTail(key)];
    const std::span<const StrokeShape> strokesOf(shapes_.data() + reference.firstShape, reference.strokeCount);
    const float cost = MatchCost(ink.shapes, strokesOf, scratch);
    key = CostKey(cost * LikelihoodFactor(reference.likelihood), KeyTail(key));
  }
  std::sort(scored.begin(), scored.end());
  const std::size_t kept = std::min(maxCandidates, scored.size());
  candidates.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) candidates.push_back(references_[KeyTail(scored[i])].codePoint);
  return candidates;
}

}  // namespace core
