// Writing a character from memory, graded one stroke at a time: each stroke
// drawn is compared with the next stroke of the character's model (its
// strokes in strokes.dat, in writing order) where the model lies, placed by
// the character's square on the drawing area and refined by the strokes
// already taken (a hand that writes smaller, lower or slanted is followed).
// The comparison looks at where the stroke starts and ends, its direction
// along its length, its shape (the two curves resampled evenly and compared
// point by point) and its length, with room for a hasty hand; the order and
// the direction are held strictly: a stroke that is a later one of the
// character, or the expected one reversed, is refused and said to be so.
// After kHintAfterMisses misses on one stroke the hint's looser rule takes
// any stroke near the expected one. Plain arithmetic (no trigonometry, no
// randomness): the same strokes give the same grades everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/ink_features.h"
#include "core/stroke_data.h"

namespace core {

// Where the character's square lies on the drawing area, in the ink's units.
struct InkSquare {
  double left = 0;
  double top = 0;
  double side = 1;
};

enum class StrokeVerdict : std::uint8_t {
  kTaken,      // the expected stroke: the next one is expected now
  kRefused,    // another place, shape, direction or length; a stroke of nothing
  kBackwards,  // the expected stroke drawn from its end to its start
  kTooEarly,   // a later stroke of the character, drawn before its turn
};

struct StrokeGrade {
  StrokeVerdict verdict = StrokeVerdict::kRefused;
  // kTaken, kBackwards: the expected stroke; kTooEarly: the later stroke
  // drawn; kRefused: the expected stroke.
  std::size_t stroke = 0;
  bool byHint = false;  // kTaken under the hint's looser rule
};

// Misses on one stroke after which it is shown as a hint.
inline constexpr int kHintAfterMisses = 3;
// Points each stroke is resampled to for the comparison.
inline constexpr std::size_t kGradePoints = 16;
using GradeCurve = std::array<StrokePoint, kGradePoints>;

// How a drawn stroke, resampled and placed in the model's box, compares with
// one model stroke; in the box's units (109 a side) unless said otherwise.
struct StrokeComparison {
  double startDistance = 0;
  double endDistance = 0;
  double middleDistance = 0;  // between the two curves' centres
  double shapeDistance = 0;   // mean distance of the points with the centres laid together, at one length
  double meanDistance = 0;    // mean distance of the points where they lie
  double turn = 0;            // direction along the length: 0 alike, 1 opposite everywhere (and a click)
  double chordTurn = 0;       // the same for the line from start to end
  double lengthRatio = 1;     // drawn length over the model's
};

StrokeComparison CompareStroke(const GradeCurve& drawn, double drawnLength, const GradeCurve& model,
                               double modelLength);

// Whether the comparison is within the room a hasty hand is allowed, for a
// model stroke of `modelLength` with `placedBy` strokes taken so far to
// place the character (the fewer, the more room for where it lies).
bool StrokeFits(const StrokeComparison& comparison, double modelLength, std::size_t placedBy);
// The hint's rule: anywhere near the stroke, whichever way and shape.
bool StrokeNear(const StrokeComparison& forwards, const StrokeComparison& backwards, double modelLength);

class StrokeGrader {
 public:
  StrokeGrader() = default;  // no model: done from the start
  // `model` in the 109-unit box of strokes.dat; `square` on the drawing area.
  StrokeGrader(std::span<const StrokePath> model, InkSquare square);

  std::size_t StrokeCount() const { return model_.size(); }
  std::size_t Taken() const { return taken_.size(); }  // also the expected stroke's index
  bool Done() const { return taken_.size() == model_.size(); }
  int Misses() const { return misses_; }
  int MissesOnStroke() const { return missesOnStroke_; }
  bool Hinting() const { return !Done() && missesOnStroke_ >= kHintAfterMisses; }
  bool Hinted() const { return hinted_; }  // a stroke was taken under the hint's rule

  // Grades the stroke against the expected one and, when taken, expects the
  // next and places the character anew by the strokes taken (those the
  // hint's rule took, which may lie anywhere near, are left out of it);
  // anything else is a miss. Once Done every stroke is refused (naming
  // StrokeCount()) and counts for nothing.
  StrokeGrade Grade(const InkStroke& ink);
  // Gives the last taken stroke back: it is expected again, with no misses
  // on it yet; the misses counted so far stay. False when none was taken.
  bool TakeBack();

  // How `ink` compares with model stroke `stroke` where the grader would
  // place it now (what Grade judges by; for the benchmark's misses).
  std::optional<StrokeComparison> Measure(const InkStroke& ink, std::size_t stroke) const;

  // A model stroke as a polyline on the drawing area, placed by the square:
  // what is drawn in place of a taken stroke's ink, and as the hint.
  std::vector<InkPoint> ModelStrokeInk(std::size_t stroke) const;

 private:
  struct ModelStroke {
    GradeCurve curve;
    double length;
    StrokePath path;
  };
  struct TakenStroke {
    GradeCurve ink;  // in the square's units (0 to 109), resampled
    bool byHint;
  };
  struct Placed {
    GradeCurve inSquare;  // in the square's units
    GradeCurve curve;     // placed in the model's box
    double length;        // in the model's box
  };
  std::optional<Placed> Place(const InkStroke& ink) const;
  struct Affine {  // x' = a x + b y + c, y' = d x + e y + f
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  };
  void FitPlacement();
  std::size_t PlacedBy() const;

  std::vector<ModelStroke> model_;
  InkSquare square_;
  std::vector<TakenStroke> taken_;
  Affine placement_;  // the square's units to the model's
  int misses_ = 0;
  int missesOnStroke_ = 0;
  bool hinted_ = false;
};

}  // namespace core
