/*
 * Turns Bezier strokes into polylines and cuts those polylines to a share of their length.
 * FlattenCharacter first asks FlattensWithinBound whether the worst case is acceptable, and only
 * then runs FlattenStroke on each stroke. PolylinePrefix works on a finished polyline, measuring
 * it with PolylineLength and walking it until the wanted length is used up.
 */
#include "core/stroke_geometry.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

double Distance(const StrokePoint& a, const StrokePoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The length of p0 - 2 p1 + p2.
double SecondDifference(const StrokePoint& p0, const StrokePoint& p1, const StrokePoint& p2) {
  // Zero when the three points are evenly spaced on a straight line, so such a segment needs just
  // one step.
  return std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
}

// A step count no path of the data comes near; it bounds the work when a
// tolerance of almost nothing is asked for.
constexpr int kMostSteps = 256;

}  // namespace

std::vector<StrokePoint> FlattenStroke(const StrokePath& stroke, double tolerance) {
  std::vector<StrokePoint> points{stroke.start};
  StrokePoint from = stroke.start;
  for (const StrokeSegment& segment : stroke.segments) {
    const double bend = std::max(SecondDifference(from, segment.control1, segment.control2),
                                 SecondDifference(segment.control1, segment.control2, segment.end));
    // h = 1/n: h^2/8 * 6 * bend <= tolerance.
    const double wanted = tolerance > 0 ? std::ceil(std::sqrt(0.75 * bend / tolerance)) : kMostSteps;
    // The cap comes before the cast because a double too large for an int cannot be converted. At
    // least one step is kept, so a straight segment still adds its end. With a bend of 12 and a
    // tolerance of 0.25, sqrt(36) gives 6 steps.
    const int steps = std::clamp(static_cast<int>(std::min(wanted, double{kMostSteps})), 1, kMostSteps);
    // Starts at 1 because the point at t = 0 is already in the list, as the stroke's start or the
    // previous segment's end.
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      points.push_back({a * from.x + b * segment.control1.x + c * segment.control2.x + d * segment.end.x,
                        a * from.y + b * segment.control1.y + c * segment.control2.y + d * segment.end.y});
    }
    from = segment.end;
  }
  return points;
}

// The start plus the full step count for each segment: 3 segments give 769.
std::size_t MostFlattenedPoints(const StrokePath& stroke) { return 1 + stroke.segments.size() * kMostSteps; }

bool FlattensWithinBound(std::span<const StrokePath> strokes) {
  std::size_t points = 0;
  for (const StrokePath& stroke : strokes) {
    points += MostFlattenedPoints(stroke);
    // One stroke of 255 segments counts 65281 and passes; 256 segments make 65537 and are refused.
    // Leaving early also keeps the sum small.
    if (points > kMostCharacterPoints) return false;
  }
  return true;
}

std::optional<std::vector<std::vector<StrokePoint>>> FlattenCharacter(std::span<const StrokePath> strokes,
                                                                      double tolerance) {
  // Comes before any allocation or flattening, so a refused character costs only the count.
  if (!FlattensWithinBound(strokes)) return std::nullopt;
  std::vector<std::vector<StrokePoint>> flat;
  flat.reserve(strokes.size());
  for (const StrokePath& stroke : strokes) flat.push_back(FlattenStroke(stroke, tolerance));
  return flat;
}

double PolylineLength(const std::vector<StrokePoint>& polyline) {
  double length = 0;
  for (std::size_t i = 1; i < polyline.size(); ++i) length += Distance(polyline[i - 1], polyline[i]);
  return length;
}

std::vector<StrokePoint> PolylinePrefix(const std::vector<StrokePoint>& polyline, double fraction) {
  if (polyline.empty() || fraction >= 1) return polyline;
  std::vector<StrokePoint> prefix{polyline.front()};
  // A negative fraction counts as 0, which skips the loop and leaves the first point alone.
  double left = std::max(fraction, 0.0) * PolylineLength(polyline);
  for (std::size_t i = 1; i < polyline.size() && left > 0; ++i) {
    const double step = Distance(polyline[i - 1], polyline[i]);
    // Repeated points have a step of 0 and always go this way, so the division below never meets a
    // zero.
    if (step <= left) {
      prefix.push_back(polyline[i]);
      left -= step;
    } else {
      // For points at 0, 10 and 20 on a line and a fraction of 0.75, 15 is to be covered: the
      // first step leaves 5, t is 0.5 and the cut falls at 15.
      const double t = left / step;
      prefix.push_back({polyline[i - 1].x + t * (polyline[i].x - polyline[i - 1].x),
                        polyline[i - 1].y + t * (polyline[i].y - polyline[i - 1].y)});
      left = 0;
    }
  }
  return prefix;
}

}  // namespace core
