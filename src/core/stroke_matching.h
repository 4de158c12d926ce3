// How far a drawing's strokes lie from a reference's, whatever order they
// were written in: each drawn stroke is paired with the reference stroke
// nearest it in shape, direction and place, the closest pairs first; where
// the counts differ, one drawn stroke may stand for two consecutive
// reference strokes written as one, or two consecutive drawn strokes for a
// reference stroke written in two. What stays unpaired on either side costs
// a fixed amount, so a reference of another stroke count pays for the
// difference.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/ink_features.h"

namespace core {

// What a stroke left unpaired costs, in units of the box: about what a
// stroke in quite the wrong place would.
inline constexpr float kUnpairedStroke = 0.28f;
// What pairing two strokes written as one (or one written as two) costs
// beyond their distance: enough that a reference of the drawn count whose
// strokes match one for one comes first.
inline constexpr float kJoinedStrokes = 0.05f;

// A cost and what it belongs to as one number that sorts as the pair
// (cost, tail) does: a float of no sign orders as its bits do. Costs are
// sorted this way throughout, so one integer sort serves everything.
inline std::uint64_t CostKey(float cost, std::uint32_t tail) {
  std::uint32_t bits;
  std::memcpy(&bits, &cost, sizeof bits);
  return static_cast<std::uint64_t>(bits) << 32 | tail;
}
inline float KeyCost(std::uint64_t key) {
  const std::uint32_t bits = static_cast<std::uint32_t>(key >> 32);
  float cost;
  std::memcpy(&cost, &bits, sizeof cost);
  return cost;
}
inline std::uint32_t KeyTail(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

// Working room the matching reuses between references.
struct MatchScratch {
  // Possible pairs as CostKeys whose tail holds the first drawn stroke, the
  // first reference stroke, and whether the drawn side or the reference
  // side is two strokes joined.
  std::vector<std::uint64_t> pairs;
  std::vector<StrokeShape> joinedDrawn;      // drawn strokes i and i+1 joined
  std::vector<StrokeShape> joinedReference;  // reference strokes j and j+1 joined
  std::vector<unsigned char> drawnTaken;
  std::vector<unsigned char> referenceTaken;
};

// The drawing's cost against one reference (0: the same strokes); the
// drawing's joined strokes are made once per drawing by the caller into
// scratch.joinedDrawn (see JoinNeighbours).
float MatchCost(std::span<const StrokeShape> drawn, std::span<const StrokeShape> reference, MatchScratch& scratch);

// Each stroke joined with the next: n - 1 shapes.
void JoinNeighbours(std::span<const StrokeShape> strokes, std::vector<StrokeShape>& joined);

}  // namespace core
