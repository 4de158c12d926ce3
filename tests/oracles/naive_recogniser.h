// The handwriting recogniser the plain way: every reference's features
// made afresh, every reference of the stroke-count window scored, each by
// pairing strokes one pair at a time (the cheapest free pair found by
// looking at them all again), then all of them sorted. The tests check
// core::HandwritingRecogniser against it. Not part of the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "core/ink_features.h"
#include "core/kanji_info.h"
#include "core/stroke_data.h"
#include "core/stroke_matching.h"

namespace naive {

struct Unit {
  core::StrokeShape shape;
  std::size_t first;
  std::size_t count;  // 1, or 2 strokes joined
};

inline std::vector<Unit> Units(const std::vector<core::StrokeShape>& strokes, bool joined) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < strokes.size(); ++i) units.push_back({strokes[i], i, 1});
  if (joined) {
    for (std::size_t i = 0; i + 1 < strokes.size(); ++i) {
      units.push_back({core::JoinShapes(strokes[i], strokes[i + 1]), i, 2});
    }
  }
  return units;
}

inline float PairingCost(const std::vector<core::StrokeShape>& drawn, const std::vector<core::StrokeShape>& reference) {
  const std::size_t n = drawn.size();
  const std::size_t m = reference.size();
  const std::vector<Unit> drawnUnits = Units(drawn, n > m);
  const std::vector<Unit> referenceUnits = Units(reference, n < m);
  std::vector<bool> drawnTaken(n), referenceTaken(m);
  auto free = [](const std::vector<bool>& taken, const Unit& unit) {
    for (std::size_t k = 0; k < unit.count; ++k) {
      if (taken[unit.first + k]) return false;
    }
    return true;
  };
  float total = 0;
  std::size_t paired = 0;
  for (;;) {
    // The cheapest pair whose strokes are all free; equal costs go to the
    // lower drawn stroke, then the lower reference stroke, then the pair of
    // fewer strokes.
    std::optional<std::tuple<float, std::size_t, std::size_t, std::size_t>> best;
    const Unit* bestDrawn = nullptr;
    const Unit* bestReference = nullptr;
    for (const Unit& d : drawnUnits) {
      for (const Unit& r : referenceUnits) {
        if (d.count == 2 && r.count == 2) continue;
        if (!free(drawnTaken, d) || !free(referenceTaken, r)) continue;
        const bool joined = d.count + r.count == 3;
        const float cost = core::ShapeDistance(d.shape, r.shape) + (joined ? core::kJoinedStrokes : 0.0f);
        if (cost >= (joined ? 3 : 2) * core::kUnpairedStroke) continue;
        const auto key = std::make_tuple(cost, d.first, r.first, d.count + r.count);
        if (!best || key < *best) {
          best = key;
          bestDrawn = &d;
          bestReference = &r;
        }
      }
    }
    if (!best) break;
    for (std::size_t k = 0; k < bestDrawn->count; ++k) drawnTaken[bestDrawn->first + k] = true;
    for (std::size_t k = 0; k < bestReference->count; ++k) referenceTaken[bestReference->first + k] = true;
    total += std::get<0>(*best);
    paired += bestDrawn->count + bestReference->count;
  }
  return total + static_cast<float>(n + m - paired) * core::kUnpairedStroke;
}

// Every reference's strokes as shapes, made once: the tests ask many
// drawings of it.
class Recogniser {
 public:
  Recogniser(const core::StrokeTable& strokes, const core::KanjiTable* facts) {
    for (std::size_t i = 0; i < strokes.Size(); ++i) {
      const char32_t c = strokes.CodePointAt(i);
      const std::vector<core::StrokePath> paths = *strokes.Find(c);
      std::vector<std::vector<core::StrokePoint>> lines(paths.size());
      for (std::size_t s = 0; s < paths.size(); ++s) core::ReferenceLine(paths[s], lines[s]);
      int rank = core::kNoFreq;
      if (facts) {
        if (const std::optional<core::KanjiFacts> found = facts->Find(c)) rank = found->freq;
      }
      references_.push_back({c, core::LikelihoodFactor(core::Likelihood(c, rank)), core::DescribeInk(lines).shapes});
    }
  }

  // The candidates for `drawing`, best first. No cut of the input: the
  // tests give it ordinary drawings.
  std::vector<char32_t> Recognise(const std::vector<core::InkStroke>& drawing, std::size_t maxCandidates) const {
    std::vector<std::vector<core::StrokePoint>> lines;
    for (const core::InkStroke& stroke : drawing) {
      if (stroke.empty()) continue;
      lines.emplace_back();
      for (const core::InkPoint& p : stroke) lines.back().push_back({p.x, p.y});
    }
    if (lines.empty()) return {};
    const std::vector<core::StrokeShape> drawn = core::DescribeInk(lines).shapes;
    struct Scored {
      float cost;
      std::size_t strokeCount;
      char32_t codePoint;
    };
    std::vector<Scored> scored;
    for (const Reference& reference : references_) {
      const std::size_t m = reference.shapes.size();
      if (m + 2 < drawn.size() || m > drawn.size() + 2) continue;
      scored.push_back({PairingCost(drawn, reference.shapes) * reference.factor, m, reference.codePoint});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
      return std::tie(a.cost, a.strokeCount, a.codePoint) < std::tie(b.cost, b.strokeCount, b.codePoint);
    });
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < scored.size() && i < maxCandidates; ++i) out.push_back(scored[i].codePoint);
    return out;
  }

 private:
  struct Reference {
    char32_t codePoint;
    float factor;
    std::vector<core::StrokeShape> shapes;
  };
  std::vector<Reference> references_;
};

}  // namespace naive
