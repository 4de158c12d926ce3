/*
 * Prices one set of stroke shapes against another by gathering the affordable pairs, sorting them
 * by cost and taking them greedily. Each candidate travels as one 64-bit key, cost on top and
 * indices below, so the taking loop needs nothing else. The working lists live in the caller's
 * scratch. Of these joinedDrawn is only read here, so it has to be filled through JoinNeighbours
 * beforehand.
 */
#include "core/stroke_matching.h"

#include <algorithm>

namespace core {

void JoinNeighbours(std::span<const StrokeShape> strokes, std::vector<StrokeShape>& joined) {
  joined.clear();
  // Testing i + 1 instead of size - 1 keeps an empty span from wrapping the unsigned bound; fewer
  // than two strokes give an empty list.
  for (std::size_t i = 0; i + 1 < strokes.size(); ++i) joined.push_back(JoinShapes(strokes[i], strokes[i + 1]));
}

namespace {

constexpr std::uint32_t kDrawnJoined = 2;
constexpr std::uint32_t kReferenceJoined = 1;

// Drawn 2 with reference 3, the reference joined, has the tail 0x020301.
std::uint64_t PairKey(float cost, std::size_t drawn, std::size_t reference, std::uint32_t joined) {
  return CostKey(cost, static_cast<std::uint32_t>(drawn << 16 | reference << 8) | joined);
}

}  // namespace

float MatchCost(std::span<const StrokeShape> drawn, std::span<const StrokeShape> reference, MatchScratch& scratch) {
  const std::size_t n = drawn.size();
  const std::size_t m = reference.size();
  // Indices must fit their byte of the key; the recogniser never has more.
  if (n > 255 || m > 255) return static_cast<float>(n + m) * kUnpairedStroke;
  // A pair dearer than leaving both sides unpaired is never taken.
  const float worthIt = 2 * kUnpairedStroke;
  // A joined pair covers three strokes, so it may cost up to three unpaired ones: 0.84, against
  // 0.56 for a single pair.
  const float joinedWorthIt = 3 * kUnpairedStroke;
  auto& pairs = scratch.pairs;
  pairs.clear();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const float cost = ShapeDistance(drawn[i], reference[j]);
      if (cost < worthIt) pairs.push_back(PairKey(cost, i, j, 0));
    }
  }
  if (n < m) {
    JoinNeighbours(reference, scratch.joinedReference);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j + 1 < m; ++j) {
        const float cost = ShapeDistance(drawn[i], scratch.joinedReference[j]) + kJoinedStrokes;
        if (cost < joinedWorthIt) pairs.push_back(PairKey(cost, i, j, kReferenceJoined));
      }
    }
  } else if (n > m && scratch.joinedDrawn.size() + 1 == n) {
    // Reached only when joinedDrawn holds n - 1 shapes, which keeps i in range; otherwise just the
    // single pairs compete.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) {
        const float cost = ShapeDistance(scratch.joinedDrawn[i], reference[j]) + kJoinedStrokes;
        if (cost < joinedWorthIt) pairs.push_back(PairKey(cost, i, j, kDrawnJoined));
      }
    }
  }
  // Cheapest first; equal costs in a fixed order (drawn stroke, reference
  // stroke, a single pair before a joined one), so nothing depends on the
  // sort's whims.
  std::sort(pairs.begin(), pairs.end());
  scratch.drawnTaken.assign(n, 0);
  scratch.referenceTaken.assign(m, 0);
  float total = 0;
  std::size_t paired = 0;  // strokes of both sides paired
  for (const std::uint64_t pair : pairs) {
    const std::size_t i = pair >> 16 & 0xFF;
    const std::size_t j = pair >> 8 & 0xFF;
    const std::size_t drawnCount = (pair & kDrawnJoined) ? 2 : 1;
    const std::size_t referenceCount = (pair & kReferenceJoined) ? 2 : 1;
    if (scratch.drawnTaken[i] || scratch.referenceTaken[j]) continue;
    if (drawnCount == 2 && scratch.drawnTaken[i + 1]) continue;
    if (referenceCount == 2 && scratch.referenceTaken[j + 1]) continue;
    // For a single stroke both assignments hit the same index; for a join they mark both
    // neighbours.
    scratch.drawnTaken[i] = scratch.drawnTaken[i + drawnCount - 1] = 1;
    scratch.referenceTaken[j] = scratch.referenceTaken[j + referenceCount - 1] = 1;
    total += KeyCost(pair);
    paired += drawnCount + referenceCount;
    if (paired == n + m) break;
  }
  // Three drawn strokes against two, with two single pairs taken, leave 5 - 4 = 1 stroke and add
  // 0.28.
  return total + static_cast<float>(n + m - paired) * kUnpairedStroke;
}

}  // namespace core
