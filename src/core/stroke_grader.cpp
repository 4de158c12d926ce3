#include "core/stroke_grader.h"

#include <algorithm>
#include <cmath>

#include "core/stroke_geometry.h"

namespace core {
namespace {

// The allowances, in the box's units (109 a side) and as fractions of the
// model stroke's length, set by bench/stroke_grader_accuracy.cpp. A hasty
// hand turns its whole character a few degrees, stretches it by 15 %,
// shifts each stroke a few units and shakes, and most of that the
// placement takes out; another hand's proportions move a stroke's ends
// further (a horizontal inside a frame drawn short of it, a tick drawn
// longer). The strokes of 三 and 川 and the dots of 氵 lie 25 to 35 units
// apart, beyond the room for the centre once a stroke or two have placed
// the character; before that, and between strokes closer together (the
// horizontals of 書, 11 units apart), a later stroke that matches clearly
// better is the one drawn (kClearlyCloser).
constexpr double kEndRoom = 11;            // a start or an end off its place
constexpr double kEndRoomPerLength = 0.20;
constexpr double kFirstStrokesRoom = 14;  // more room while few strokes place the character
// The centre moves less than the ends: another hand's proportions and a
// stroke drawn shorter or longer move its ends, a stroke of another place
// moves all of it.
constexpr double kMiddleRoom = 9;
constexpr double kMiddleRoomPerLength = 0.05;
constexpr double kMiddlePlaceShare = 0.75;  // of the room while few strokes place the character
constexpr double kShapeRoom = 4;           // the curve with the centres laid together
constexpr double kShapeRoomPerLength = 0.12;
constexpr double kMostTurn = 0.2;          // about 53 degrees along the length, on average
constexpr double kMostChordTurn = 0.25;    // 60 degrees from start to end
// Strokes shorter than this (dots, ticks) have their direction taken from
// start to end only: along a few units the hand's shake is all there is.
constexpr double kShortStroke = 20;
// A chord shorter than this share of the stroke (の, a hook bent back) says
// nothing of its direction.
constexpr double kChordShare = 0.4;
constexpr double kShortest = 0.55, kShortestBy = 3;  // the length: ratio - units / length
constexpr double kLongest = 2.0, kLongestBy = 6;
// The hint's rule: the mean distance from the stroke, either way round.
constexpr double kNearRoom = 20, kNearRoomPerLength = 0.25;
// A later stroke whose curve lies this much closer than the expected one's
// is the stroke drawn, even when the expected one would fit; for the first
// stroke, which nothing places yet, much closer (a character written a
// little off the square's middle puts the first stroke of 鬱 nearer to a
// stroke of its middle part than to its own).
constexpr double kClearlyCloser = 0.75;
constexpr double kClearlyCloserUnplaced = 0.5;
// The square's corners and centre, each weighing this many strokes, hold
// the placement where the strokes taken say little (one horizontal line
// says nothing of the height).
constexpr double kSquareWeight = 0.1;
// A placement that shrinks or grows the drawing beyond this (in area) is
// no hand's; the square alone is kept.
constexpr double kLeastArea = 0.4, kMostArea = 2.5;
constexpr double kNoLength = 1e-9;

double Distance(const StrokePoint& a, const StrokePoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// (1 - cos) / 2 of the angle between two directions: 0 alike, 1 opposite.
double TurnBetween(double ax, double ay, double bx, double by) {
  const double lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
  if (!(lengths > kNoLength)) return 0;
  return std::clamp((1 - (ax * bx + ay * by) / lengths) / 2, 0.0, 1.0);
}

StrokePoint Centre(const GradeCurve& curve) {
  StrokePoint centre;
  for (const StrokePoint& p : curve) {
    centre.x += p.x / kGradePoints;
    centre.y += p.y / kGradePoints;
  }
  return centre;
}

GradeCurve Resampled(std::span<const StrokePoint> line) {
  const std::vector<StrokePoint> even = ResampleEvenly(line, kGradePoints);
  GradeCurve curve;
  std::copy(even.begin(), even.end(), curve.begin());
  return curve;
}

GradeCurve Reversed(const GradeCurve& curve) {
  GradeCurve reversed = curve;
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

double PlaceRoom(std::size_t placedBy) { return kFirstStrokesRoom / static_cast<double>(1 + placedBy); }

}  // namespace

StrokeComparison CompareStroke(const GradeCurve& drawn, double drawnLength, const GradeCurve& model,
                               double modelLength) {
  StrokeComparison c;
  c.startDistance = Distance(drawn.front(), model.front());
  c.endDistance = Distance(drawn.back(), model.back());
  const StrokePoint drawnCentre = Centre(drawn);
  const StrokePoint modelCentre = Centre(model);
  c.middleDistance = Distance(drawnCentre, modelCentre);
  // The shape at the model's size: the drawn curve about its centre,
  // scaled to the model's length (a click is left at its size).
  const double toModel = drawnLength > kNoLength ? modelLength / drawnLength : 1;
  for (std::size_t i = 0; i < kGradePoints; ++i) {
    c.meanDistance += Distance(drawn[i], model[i]) / kGradePoints;
    c.shapeDistance += Distance({(drawn[i].x - drawnCentre.x) * toModel, (drawn[i].y - drawnCentre.y) * toModel},
                                {model[i].x - modelCentre.x, model[i].y - modelCentre.y}) /
                       kGradePoints;
  }
  c.lengthRatio = drawnLength / std::max(modelLength, kNoLength);
  // A click has no direction: it is no stroke the order or the direction
  // could be judged by, so it is refused (a dot is a short drag).
  if (!(drawnLength > kNoLength)) {
    c.turn = c.chordTurn = 1;
    return c;
  }
  // The direction along the length over spans of three of the fifteen
  // pieces, each weighing as much as the model's span is long: a single
  // piece's direction is mostly the hand's shake.
  constexpr std::size_t kSpan = 3;
  double weights = 0;
  for (std::size_t i = 0; i + kSpan < kGradePoints; ++i) {
    const double mx = model[i + kSpan].x - model[i].x, my = model[i + kSpan].y - model[i].y;
    const double weight = std::sqrt(mx * mx + my * my);
    c.turn += weight * TurnBetween(drawn[i + kSpan].x - drawn[i].x, drawn[i + kSpan].y - drawn[i].y, mx, my);
    weights += weight;
  }
  c.turn = weights > kNoLength ? c.turn / weights : 0;
  const double mx = model.back().x - model.front().x, my = model.back().y - model.front().y;
  if (std::sqrt(mx * mx + my * my) >= kChordShare * modelLength) {
    c.chordTurn = TurnBetween(drawn.back().x - drawn.front().x, drawn.back().y - drawn.front().y, mx, my);
  }
  return c;
}

bool StrokeFits(const StrokeComparison& c, double modelLength, std::size_t placedBy) {
  const double placeRoom = PlaceRoom(placedBy);
  const double endRoom = kEndRoom + kEndRoomPerLength * modelLength + placeRoom;
  const double length = std::max(modelLength, 1.0);
  const double middleRoom = kMiddleRoom + kMiddleRoomPerLength * modelLength + kMiddlePlaceShare * placeRoom;
  return c.startDistance <= endRoom && c.endDistance <= endRoom && c.middleDistance <= middleRoom &&
         c.shapeDistance <= kShapeRoom + kShapeRoomPerLength * modelLength &&
         (modelLength < kShortStroke || c.turn <= kMostTurn) && c.chordTurn <= kMostChordTurn &&
         c.lengthRatio >= kShortest - kShortestBy / length && c.lengthRatio <= kLongest + kLongestBy / length;
}

bool StrokeNear(const StrokeComparison& forwards, const StrokeComparison& backwards, double modelLength) {
  return std::min(forwards.meanDistance, backwards.meanDistance) <= kNearRoom + kNearRoomPerLength * modelLength;
}

StrokeGrader::StrokeGrader(std::span<const StrokePath> model, InkSquare square) : square_(square) {
  if (!(square_.side > 0) || !std::isfinite(square_.side) || !std::isfinite(square_.left) ||
      !std::isfinite(square_.top)) {
    square_ = InkSquare{};
  }
  model_.reserve(model.size());
  std::vector<StrokePoint> line;
  for (const StrokePath& path : model) {
    ReferenceLine(path, line);
    model_.push_back({Resampled(line), PolylineLength(line), path});
  }
}

std::size_t StrokeGrader::PlacedBy() const {
  const auto placing = [](const TakenStroke& t) { return !t.byHint; };
  return static_cast<std::size_t>(std::count_if(taken_.begin(), taken_.end(), placing));
}

StrokeGrade StrokeGrader::Grade(const InkStroke& ink) {
  const std::size_t k = taken_.size();
  if (Done()) return {StrokeVerdict::kRefused, k, false};
  const auto miss = [this](StrokeVerdict verdict, std::size_t stroke) {
    ++misses_;
    ++missesOnStroke_;
    return StrokeGrade{verdict, stroke, false};
  };
  const std::optional<Placed> placed = Place(ink);
  if (!placed) return miss(StrokeVerdict::kRefused, k);
  const GradeCurve& drawn = placed->curve;
  const double drawnLength = placed->length;
  const std::size_t placedBy = PlacedBy();

  const ModelStroke& expected = model_[k];
  const StrokeComparison forwards = CompareStroke(drawn, drawnLength, expected.curve, expected.length);
  const StrokeComparison backwards = CompareStroke(Reversed(drawn), drawnLength, expected.curve, expected.length);
  const bool hinted = Hinting() && StrokeNear(forwards, backwards, expected.length);
  // The later stroke the drawing fits best, if any.
  std::size_t later = model_.size();
  double laterDistance = 0;
  for (std::size_t j = k + 1; j < model_.size(); ++j) {
    const StrokeComparison c = CompareStroke(drawn, drawnLength, model_[j].curve, model_[j].length);
    if (StrokeFits(c, model_[j].length, placedBy) && (later == model_.size() || c.meanDistance < laterDistance)) {
      later = j;
      laterDistance = c.meanDistance;
    }
  }
  const bool fits = StrokeFits(forwards, expected.length, placedBy);
  const double closer = placedBy == 0 ? kClearlyCloserUnplaced : kClearlyCloser;
  const bool laterCloser = later != model_.size() && laterDistance < closer * forwards.meanDistance;
  if (hinted || (fits && !laterCloser)) {
    taken_.push_back({placed->inSquare, hinted});
    hinted_ = hinted_ || hinted;
    missesOnStroke_ = 0;
    FitPlacement();
    return {StrokeVerdict::kTaken, k, hinted};
  }
  if (!fits && StrokeFits(backwards, expected.length, placedBy)) return miss(StrokeVerdict::kBackwards, k);
  if (later != model_.size()) return miss(StrokeVerdict::kTooEarly, later);
  return miss(StrokeVerdict::kRefused, k);
}

std::optional<StrokeGrader::Placed> StrokeGrader::Place(const InkStroke& ink) const {
  std::vector<StrokePoint> points = CleanStroke(ink);
  if (points.empty()) return std::nullopt;
  Placed placed;
  // Into the square's units, then by the placement into the model's.
  const double unit = kStrokeBox / square_.side;
  for (StrokePoint& p : points) p = {(p.x - square_.left) * unit, (p.y - square_.top) * unit};
  placed.inSquare = Resampled(points);
  for (StrokePoint& p : points) {
    p = {placement_.a * p.x + placement_.b * p.y + placement_.c,
         placement_.d * p.x + placement_.e * p.y + placement_.f};
  }
  placed.length = PolylineLength(points);
  placed.curve = Resampled(points);
  return placed;
}

std::optional<StrokeComparison> StrokeGrader::Measure(const InkStroke& ink, std::size_t stroke) const {
  const std::optional<Placed> placed = Place(ink);
  if (!placed || stroke >= model_.size()) return std::nullopt;
  return CompareStroke(placed->curve, placed->length, model_[stroke].curve, model_[stroke].length);
}

bool StrokeGrader::TakeBack() {
  if (taken_.empty()) return false;
  taken_.pop_back();
  missesOnStroke_ = 0;
  FitPlacement();
  return true;
}

void StrokeGrader::FitPlacement() {
  // Weighted least squares of the affine map from the square's units to the
  // model's over the taken strokes' points (each stroke weighing one), with
  // the square's corners and centre held where they are.
  double m[3][3] = {};
  double rx[3] = {}, ry[3] = {};
  const auto add = [&](const StrokePoint& from, const StrokePoint& to, double w) {
    const double v[3] = {from.x, from.y, 1};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] += w * v[r] * v[c];
      rx[r] += w * v[r] * to.x;
      ry[r] += w * v[r] * to.y;
    }
  };
  const double box = kStrokeBox;
  for (const StrokePoint& p : {StrokePoint{0, 0}, StrokePoint{box, 0}, StrokePoint{0, box}, StrokePoint{box, box},
                               StrokePoint{box / 2, box / 2}}) {
    add(p, p, kSquareWeight);
  }
  for (std::size_t s = 0; s < taken_.size(); ++s) {
    if (taken_[s].byHint) continue;
    for (std::size_t i = 0; i < kGradePoints; ++i) add(taken_[s].ink[i], model_[s].curve[i], 1.0 / kGradePoints);
  }
  // Cramer's rule: the corners keep the matrix well away from singular.
  const auto det = [](const double (&a)[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double whole = det(m);
  const auto solve = [&](const double (&r)[3], double (&out)[3]) {
    for (int c = 0; c < 3; ++c) {
      double a[3][3];
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a[i][j] = j == c ? r[i] : m[i][j];
      }
      out[c] = det(a) / whole;
    }
  };
  double x[3], y[3];
  solve(rx, x);
  solve(ry, y);
  const double area = x[0] * y[1] - x[1] * y[0];
  if (!std::isfinite(area) || area < kLeastArea || area > kMostArea || !std::isfinite(x[2]) || !std::isfinite(y[2])) {
    placement_ = Affine{};
    return;
  }
  placement_ = {x[0], x[1], x[2], y[0], y[1], y[2]};
}

std::vector<InkPoint> StrokeGrader::ModelStrokeInk(std::size_t stroke) const {
  std::vector<InkPoint> ink;
  if (stroke >= model_.size()) return ink;
  const double scale = square_.side / kStrokeBox;
  for (const StrokePoint& p : FlattenStroke(model_[stroke].path, 0.25)) {
    ink.push_back({static_cast<float>(square_.left + p.x * scale), static_cast<float>(square_.top + p.y * scale)});
  }
  return ink;
}

}  // namespace core
