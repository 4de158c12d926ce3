#include "core/stroke_matching.h"

#include <algorithm>

namespace core {

void JoinNeighbours(std::span<const StrokeShape> strokes, std::vector<StrokeShape>& joined) {
  joined.clear();
  for (std::size_t i = 0; i + 1 < strokes.size(); ++i) joined.push_back(JoinShapes(strokes[i], strokes[i + 1]));
}

float MatchCost(std::span<const StrokeShape> drawn, std::span<const StrokeShape> reference, MatchScratch& scratch) {
  const std::size_t n = drawn.size();
  const std::size_t m = reference.size();
  // A pair dearer than leaving both sides unpaired is never taken.
  const float worthIt = 2 * kUnpairedStroke;
  auto& pairs = scratch.pairs;
  pairs.clear();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      const float cost = ShapeDistance(drawn[i], reference[j]);
      if (cost < worthIt) pairs.push_back({cost, static_cast<unsigned short>(i), static_cast<unsigned short>(j), 1, 1});
    }
  }
  if (n < m) {
    JoinNeighbours(reference, scratch.joinedReference);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j + 1 < m; ++j) {
        const float cost = ShapeDistance(drawn[i], scratch.joinedReference[j]) + kJoinedStrokes;
        if (cost < 3 * kUnpairedStroke) {
          pairs.push_back({cost, static_cast<unsigned short>(i), static_cast<unsigned short>(j), 1, 2});
        }
      }
    }
  } else if (n > m && scratch.joinedDrawn.size() + 1 == n) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) {
        const float cost = ShapeDistance(scratch.joinedDrawn[i], reference[j]) + kJoinedStrokes;
        if (cost < 3 * kUnpairedStroke) {
          pairs.push_back({cost, static_cast<unsigned short>(i), static_cast<unsigned short>(j), 2, 1});
        }
      }
    }
  }
  // Cheapest first; equal costs in a fixed order, so the result never
  // depends on the sort's whims.
  std::sort(pairs.begin(), pairs.end(), [](const MatchScratch::Pair& a, const MatchScratch::Pair& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    if (a.drawn != b.drawn) return a.drawn < b.drawn;
    if (a.reference != b.reference) return a.reference < b.reference;
    return a.drawnCount + a.referenceCount < b.drawnCount + b.referenceCount;
  });
  scratch.drawnTaken.assign(n, 0);
  scratch.referenceTaken.assign(m, 0);
  float total = 0;
  std::size_t paired = 0;  // strokes of both sides paired
  for (const MatchScratch::Pair& pair : pairs) {
    bool free = true;
    for (unsigned k = 0; k < pair.drawnCount; ++k) free = free && !scratch.drawnTaken[pair.drawn + k];
    for (unsigned k = 0; k < pair.referenceCount; ++k) free = free && !scratch.referenceTaken[pair.reference + k];
    if (!free) continue;
    for (unsigned k = 0; k < pair.drawnCount; ++k) scratch.drawnTaken[pair.drawn + k] = 1;
    for (unsigned k = 0; k < pair.referenceCount; ++k) scratch.referenceTaken[pair.reference + k] = 1;
    total += pair.cost;
    paired += pair.drawnCount + pair.referenceCount;
    if (paired == n + m) break;
  }
  return total + static_cast<float>(n + m - paired) * kUnpairedStroke;
}

}  // namespace core
