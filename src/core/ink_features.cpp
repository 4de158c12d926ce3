#include "core/ink_features.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

// The longest piece of a stroke the direction map puts in one place, in
// units of the box: short enough for its ink to land in the right cells.
constexpr double kMapStep = 1.0 / 12;

struct Box {
  double left;
  double top;
  double scale;    // unit box per input unit
  double offsetX;  // centring the shorter side
  double offsetY;
};

Box Extent(std::span<const std::vector<StrokePoint>> strokes) {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const auto& stroke : strokes) {
    for (const StrokePoint& p : stroke) {
      if (first) {
        left = right = p.x;
        top = bottom = p.y;
        first = false;
      }
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  const double width = right - left;
  const double height = bottom - top;
  const double side = std::max(width, height);
  // A drawing of one dot (or of points far beyond any screen) has no usable
  // extent: it is put in the box's middle at its own size.
  if (!(side > 1e-9) || !std::isfinite(side)) return {left, top, 0, 0.5, 0.5};
  return {left, top, 1 / side, (1 - width / side) / 2, (1 - height / side) / 2};
}

// std::hypot's care for overflow costs more than all the rest of the
// features; the coordinates here are small.
double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// A number that grows with the direction's angle as the angle does, from 0
// (rightwards) to 4 (all the way round), without a trigonometric call: the
// "diamond angle". Both sides of a comparison use it, so its slight
// unevenness against true degrees cancels out.
double DiamondTurn(double dx, double dy) {
  const double r = dy / (std::abs(dx) + std::abs(dy));
  if (dy >= 0) return dx >= 0 ? r : 2 - r;
  return dx < 0 ? 2 - r : 4 + r;
}

std::uint8_t Quantise(double unit) {
  return static_cast<std::uint8_t>(std::clamp(unit, 0.0, 1.0) * kShapeScale + 0.5);
}

// The stroke as kShapePoints points at equal distances along it.
using EvenPoints = std::array<StrokePoint, kShapePoints>;

EvenPoints EvenlyAlong(const std::vector<StrokePoint>& line) {
  double total = 0;
  for (std::size_t i = 1; i < line.size(); ++i) total += Length(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  EvenPoints points;
  points.fill(line.front());
  if (!(total > 0)) return points;
  const double step = total / (kShapePoints - 1);
  std::size_t k = 1;
  double passed = 0;
  for (std::size_t i = 1; i < line.size() && k + 1 < kShapePoints; ++i) {
    const double length = Length(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    while (k + 1 < kShapePoints && passed + length >= step * static_cast<double>(k)) {
      const double t = length > 0 ? (step * static_cast<double>(k) - passed) / length : 0;
      points[k++] = {line[i - 1].x + t * (line[i].x - line[i - 1].x), line[i - 1].y + t * (line[i].y - line[i - 1].y)};
    }
    passed += length;
  }
  std::fill(points.begin() + static_cast<std::ptrdiff_t>(k), points.end(), line.back());
  return points;
}

StrokeShape Quantised(const EvenPoints& points) {
  StrokeShape shape;
  for (std::size_t k = 0; k < kShapePoints; ++k) shape[k] = {Quantise(points[k].x), Quantise(points[k].y)};
  return shape;
}

using MapSums = std::array<double, std::tuple_size_v<DirectionMap>>;

// Ink of `weight` at (x, y) of the unit box, running in the direction
// `turn` (0 to kMapDirections), shared between the four cells and the two
// directions nearest it.
void AddInk(MapSums& map, double x, double y, double turn, double weight) {
  constexpr double kCells = static_cast<double>(kMapCells);
  const double d0 = std::floor(turn);
  const double dFraction = turn - d0;
  const std::size_t dirA = static_cast<std::size_t>(d0) % kMapDirections;
  const std::size_t dirB = (dirA + 1) % kMapDirections;
  const double gx = std::clamp(x * kCells - 0.5, 0.0, kCells - 1);
  const double gy = std::clamp(y * kCells - 0.5, 0.0, kCells - 1);
  const std::size_t x0 = std::min(static_cast<std::size_t>(gx), kMapCells - 2);
  const std::size_t y0 = std::min(static_cast<std::size_t>(gy), kMapCells - 2);
  const double fx = gx - static_cast<double>(x0);
  const double fy = gy - static_cast<double>(y0);
  const double cellWeights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const std::size_t cells[4] = {y0 * kMapCells + x0, y0 * kMapCells + x0 + 1, (y0 + 1) * kMapCells + x0,
                                (y0 + 1) * kMapCells + x0 + 1};
  for (int c = 0; c < 4; ++c) {
    map[cells[c] * kMapDirections + dirA] += weight * cellWeights[c] * (1 - dFraction);
    map[cells[c] * kMapDirections + dirB] += weight * cellWeights[c] * dFraction;
  }
}

void AddToMap(const EvenPoints& line, MapSums& map) {
  constexpr double kDirections = static_cast<double>(kMapDirections);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double dx = line[i].x - line[i - 1].x;
    const double dy = line[i].y - line[i - 1].y;
    const double length = Length(dx, dy);
    if (!(length > 0)) continue;
    double turn = DiamondTurn(dx, dy) / 4 * kDirections;
    if (turn >= kDirections) turn -= kDirections;
    // A long piece is cut into short ones, each landing in its own cells,
    // so a sparse line and a dense one along the same path give one map.
    const int pieces = static_cast<int>(std::clamp(std::ceil(length / kMapStep), 1.0, 64.0));
    for (int piece = 0; piece < pieces; ++piece) {
      const double along = (piece + 0.5) / pieces;
      AddInk(map, line[i - 1].x + along * dx, line[i - 1].y + along * dy, turn, length / pieces);
    }
  }
}

}  // namespace

std::vector<StrokePoint> CleanStroke(const InkStroke& stroke) {
  const std::size_t step = (stroke.size() + kMostPointsPerStroke - 1) / kMostPointsPerStroke;
  std::vector<StrokePoint> points;
  points.reserve(std::min(stroke.size(), kMostPointsPerStroke + 1));
  auto take = [&points](const InkPoint& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back({p.x, p.y});
  };
  for (std::size_t i = 0; i < stroke.size(); i += step) take(stroke[i]);
  if (step > 1 && !stroke.empty() && (stroke.size() - 1) % step != 0) take(stroke.back());
  return points;
}

void ReferenceLine(const StrokePath& path, std::vector<StrokePoint>& line) {
  constexpr int kStepsPerSegment = 4;
  line.clear();
  line.push_back(path.start);
  StrokePoint from = path.start;
  for (const StrokeSegment& segment : path.segments) {
    for (int i = 1; i <= kStepsPerSegment; ++i) {
      const double t = static_cast<double>(i) / kStepsPerSegment;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      line.push_back({a * from.x + b * segment.control1.x + c * segment.control2.x + d * segment.end.x,
                      a * from.y + b * segment.control1.y + c * segment.control2.y + d * segment.end.y});
    }
    from = segment.end;
  }
}

std::vector<StrokePoint> ResampleEvenly(std::span<const StrokePoint> polyline, std::size_t count) {
  std::vector<StrokePoint> out;
  if (polyline.empty() || count == 0) return out;
  out.reserve(count);
  double total = 0;
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    total += Length(polyline[i].x - polyline[i - 1].x, polyline[i].y - polyline[i - 1].y);
  }
  if (!(total > 0) || count == 1) {
    out.assign(count, polyline.front());
    return out;
  }
  const double step = total / static_cast<double>(count - 1);
  out.push_back(polyline.front());
  std::size_t segment = 1;
  double passed = 0;  // length of the polyline before `segment`
  for (std::size_t k = 1; k + 1 < count; ++k) {
    const double wanted = step * static_cast<double>(k);
    double length = 0;
    while (segment < polyline.size()) {
      length = Length(polyline[segment].x - polyline[segment - 1].x, polyline[segment].y - polyline[segment - 1].y);
      if (passed + length >= wanted) break;
      passed += length;
      ++segment;
    }
    if (segment >= polyline.size()) break;
    const double t = length > 0 ? (wanted - passed) / length : 0;
    const StrokePoint& a = polyline[segment - 1];
    const StrokePoint& b = polyline[segment];
    out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
  }
  while (out.size() < count) out.push_back(polyline.back());
  return out;
}

InkFeatures DescribeInk(std::span<const std::vector<StrokePoint>> strokes) {
  InkFeatures features;
  const Box box = Extent(strokes);
  MapSums map{};
  std::vector<StrokePoint> placed;
  features.shapes.reserve(strokes.size());
  for (const auto& stroke : strokes) {
    placed.clear();
    for (const StrokePoint& p : stroke) {
      placed.push_back({(p.x - box.left) * box.scale + box.offsetX, (p.y - box.top) * box.scale + box.offsetY});
    }
    if (placed.empty()) placed.push_back({0.5, 0.5});
    // The map is taken along the even points too: they follow the stroke
    // closely enough for cells a quarter of the box wide, and a drawing of
    // many points costs no more than one of few.
    const EvenPoints even = EvenlyAlong(placed);
    features.shapes.push_back(Quantised(even));
    AddToMap(even, map);
  }
  double total = 0;
  for (double v : map) total += v;
  if (total > 0) {
    for (std::size_t i = 0; i < map.size(); ++i) {
      features.map[i] = static_cast<std::uint8_t>(std::min(255.0, map[i] / total * kMapTotal + 0.5));
    }
  }
  return features;
}

StrokeShape JoinShapes(const StrokeShape& first, const StrokeShape& second) {
  // The joined polyline's points, and the length along it up to each.
  std::array<ShapePoint, 2 * kShapePoints> joined;
  std::copy(first.begin(), first.end(), joined.begin());
  std::copy(second.begin(), second.end(), joined.begin() + kShapePoints);
  std::array<float, 2 * kShapePoints> along;
  along[0] = 0;
  for (std::size_t i = 1; i < joined.size(); ++i) {
    const float dx = static_cast<float>(joined[i].x) - static_cast<float>(joined[i - 1].x);
    const float dy = static_cast<float>(joined[i].y) - static_cast<float>(joined[i - 1].y);
    along[i] = along[i - 1] + std::sqrt(dx * dx + dy * dy);
  }
  StrokeShape shape;
  shape.fill(joined.front());
  const float total = along.back();
  if (!(total > 0)) return shape;
  std::size_t i = 1;
  for (std::size_t k = 1; k + 1 < kShapePoints; ++k) {
    const float wanted = total * static_cast<float>(k) / (kShapePoints - 1);
    while (i + 1 < joined.size() && along[i] < wanted) ++i;
    const float piece = along[i] - along[i - 1];
    const float t = piece > 0 ? (wanted - along[i - 1]) / piece : 0;
    const float x = static_cast<float>(joined[i - 1].x) + t * (static_cast<float>(joined[i].x) - static_cast<float>(joined[i - 1].x));
    const float y = static_cast<float>(joined[i - 1].y) + t * (static_cast<float>(joined[i].y) - static_cast<float>(joined[i - 1].y));
    shape[k] = {static_cast<std::uint8_t>(x + 0.5f), static_cast<std::uint8_t>(y + 0.5f)};
  }
  shape[kShapePoints - 1] = joined.back();
  return shape;
}

float ShapeDistance(const StrokeShape& a, const StrokeShape& b) {
  float sum = 0;
  for (std::size_t k = 0; k < kShapePoints; ++k) {
    const float dx = static_cast<float>(a[k].x) - static_cast<float>(b[k].x);
    const float dy = static_cast<float>(a[k].y) - static_cast<float>(b[k].y);
    sum += std::sqrt(dx * dx + dy * dy);
  }
  return sum / (kShapePoints * static_cast<float>(kShapeScale));
}

float MapDistance(const DirectionMap& a, const DirectionMap& b) {
  int sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return static_cast<float>(sum) / kMapTotal;
}

}  // namespace core
