// Finding a character from strokes drawn by hand: every character of
// strokes.dat is a reference, its strokes reduced to shapes when the
// recogniser is made; a drawing is reduced the same way and compared with
// the references of about its stroke count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ink_features.h"
#include "core/kanji_info.h"
#include "core/stroke_data.h"

namespace core {

// How wide the search is, for the tests and the benchmarks; the program
// keeps the defaults.
struct RecogniserTuning {
  // References scored in full after the cheap first pass; 0: every one in
  // the stroke-count window (the plain, exhaustive search).
  std::size_t shortlist = 192;
};

// Near-ties go to the likelier intent: kana first (commoner than any kanji),
// then the kanji by their rank in use, those without a rank last. A
// reference's cost is raised by a fraction, up to kNearTie for the least
// likely, so only references that are almost equally near change places.
inline constexpr float kNearTie = 0.04f;
inline constexpr std::uint16_t kLeastLikely = 3000;
// 0 (kana) to kLeastLikely, from the character's frequency rank (kNoFreq:
// none).
std::uint16_t Likelihood(char32_t codePoint, int frequencyRank);
float LikelihoodFactor(std::uint16_t likelihood);

class HandwritingRecogniser {
 public:
  HandwritingRecogniser() = default;  // no references: no candidates
  // Derives every reference from the stroke table (a table that is not kOk
  // gives none); `facts` (may be null, or not kOk) gives the frequency ranks
  // that break near-ties.
  HandwritingRecogniser(const StrokeTable& strokes, const KanjiTable* facts);
  // Not copied by accident: the references are a few megabytes.
  HandwritingRecogniser(const HandwritingRecogniser&) = delete;
  HandwritingRecogniser& operator=(const HandwritingRecogniser&) = delete;
  HandwritingRecogniser(HandwritingRecogniser&&) noexcept = default;
  HandwritingRecogniser& operator=(HandwritingRecogniser&&) noexcept = default;
  std::size_t ReferenceCount() const { return references_.size(); }
  // Best first, at most maxCandidates; the same drawing always gives the
  // same list.
  std::vector<char32_t> Recognise(const std::vector<InkStroke>& drawing, std::size_t maxCandidates = 20) const;
  std::vector<char32_t> Recognise(const std::vector<InkStroke>& drawing, std::size_t maxCandidates,
                                  const RecogniserTuning& tuning) const;
  // What the references' features hold, in bytes.
  std::size_t FeatureBytes() const;

 private:
  struct Reference {
    char32_t codePoint;
    std::uint32_t firstShape;    // into shapes_
    std::uint16_t strokeCount;
    std::uint16_t likelihood;    // see Likelihood
  };
  std::vector<Reference> references_;          // by code point, as the stroke table
  std::vector<StrokeShape> shapes_;            // every reference's strokes in order
  std::vector<DirectionMap> maps_;             // one per reference
  std::vector<std::uint32_t> byCount_;         // references_ indices by stroke count, then code point
  std::vector<std::uint32_t> firstOfCount_;    // byCount_ index of the first with each count
};

}  // namespace core
