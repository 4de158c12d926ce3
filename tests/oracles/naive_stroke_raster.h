// The characters' strokes rasterised the plain way, to check the canvas and
// the flattening against: each cubic Bezier segment split by de Casteljau
// halving to a fixed depth (no bound, no tolerance), and a pixel inked when
// its centre lies within half the stroke's width of that dense polyline -
// which is what a round-capped, round-joined stroke covers. Not part of the
// program.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/stroke_data.h"

namespace naive {

struct Point {
  double x = 0;
  double y = 0;
};

inline Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Halves the segment p0..p3 `depth` times, appending the ends of the pieces.
inline void Subdivide(Point p0, Point p1, Point p2, Point p3, int depth, std::vector<Point>& out) {
  if (depth == 0) {
    out.push_back(p3);
    return;
  }
  const Point a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
  const Point d = Mid(a, b), e = Mid(b, c);
  const Point m = Mid(d, e);
  Subdivide(p0, a, d, m, depth - 1, out);
  Subdivide(m, e, c, p3, depth - 1, out);
}

// 2^6 pieces a segment: far finer than a pixel for the data's curves.
inline std::vector<Point> DenseStroke(const core::StrokePath& stroke, int depth = 6) {
  std::vector<Point> points{{stroke.start.x, stroke.start.y}};
  Point from{stroke.start.x, stroke.start.y};
  for (const core::StrokeSegment& s : stroke.segments) {
    const Point end{s.end.x, s.end.y};
    Subdivide(from, {s.control1.x, s.control1.y}, {s.control2.x, s.control2.y}, end, depth, points);
    from = end;
  }
  return points;
}

inline double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

inline double DistanceToPolyline(Point p, const std::vector<Point>& line) {
  if (line.size() == 1) return std::hypot(p.x - line[0].x, p.y - line[0].y);
  double nearest = HUGE_VAL;
  for (std::size_t i = 1; i < line.size(); ++i) nearest = std::min(nearest, DistanceToSegment(p, line[i - 1], line[i]));
  return nearest;
}

// A bitmap of width x height pixels, true where ink is, row after row.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const { return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  std::size_t Inked() const { return static_cast<std::size_t>(std::count(ink.begin(), ink.end(), true)); }
};

// Polylines in the 109-unit box, drawn into a square of `side` pixels whose
// top-left corner is at (left, top) of a width x height bitmap.
inline void InkPolylines(Raster& raster, const std::vector<std::vector<Point>>& lines, double left, double top,
                         double side) {
  const double scale = side / core::kStrokeBox;
  const double half = core::kStrokeWidth / 2 * scale;
  for (const std::vector<Point>& line : lines) {
    std::vector<Point> pixels;
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const Point& p : line) {
      pixels.push_back({left + p.x * scale, top + p.y * scale});
      minX = std::min(minX, pixels.back().x), maxX = std::max(maxX, pixels.back().x);
      minY = std::min(minY, pixels.back().y), maxY = std::max(maxY, pixels.back().y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX - half)));
    const int x1 = std::min(raster.width - 1, static_cast<int>(std::ceil(maxX + half)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY - half)));
    const int y1 = std::min(raster.height - 1, static_cast<int>(std::ceil(maxY + half)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (DistanceToPolyline({x + 0.5, y + 0.5}, pixels) <= half) {
          raster.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width) + static_cast<std::size_t>(x)] = true;
        }
      }
    }
  }
}

inline Raster EmptyRaster(int width, int height) {
  return {width, height, std::vector<bool>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false)};
}

// Every stroke of a character, whole.
inline void InkCharacter(Raster& raster, const std::vector<core::StrokePath>& strokes, double left, double top,
                         double side) {
  std::vector<std::vector<Point>> lines;
  for (const core::StrokePath& stroke : strokes) lines.push_back(DenseStroke(stroke));
  InkPolylines(raster, lines, left, top, side);
}

// The share of `a`'s ink that `b` has too, and of `b`'s that `a` has: the
// smaller of the two (1 when both are blank).
inline double Overlap(const Raster& a, const Raster& b) {
  std::size_t both = 0, inA = 0, inB = 0;
  for (std::size_t i = 0; i < a.ink.size() && i < b.ink.size(); ++i) {
    inA += a.ink[i];
    inB += b.ink[i];
    both += a.ink[i] && b.ink[i];
  }
  if (inA == 0 && inB == 0) return 1;
  if (inA == 0 || inB == 0) return 0;
  return std::min(static_cast<double>(both) / static_cast<double>(inA), static_cast<double>(both) / static_cast<double>(inB));
}

// `raster` with every pixel within `reach` pixels (a square around it)
// inked as well.
inline Raster Grown(const Raster& raster, int reach) {
  Raster grown = EmptyRaster(raster.width, raster.height);
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (!raster.At(x, y)) continue;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const int gx = x + dx, gy = y + dy;
          if (gx < 0 || gy < 0 || gx >= raster.width || gy >= raster.height) continue;
          grown.ink[static_cast<std::size_t>(gy) * static_cast<std::size_t>(raster.width) + static_cast<std::size_t>(gx)] = true;
        }
      }
    }
  }
  return grown;
}

// Overlap with a pixel's give at the edges, where two rasterisers differ
// (a pen's width rounded, an antialiased edge cut at another coverage):
// the share of `a`'s ink within a pixel of `b`'s, and of `b`'s within a
// pixel of `a`'s, the smaller of the two. A stroke missing, extra or out of
// place still takes its whole area off.
inline double OverlapWithinAPixel(const Raster& a, const Raster& b) {
  const Raster nearB = Grown(b, 1), nearA = Grown(a, 1);
  std::size_t aNearB = 0, bNearA = 0;
  for (std::size_t i = 0; i < a.ink.size() && i < b.ink.size(); ++i) {
    aNearB += a.ink[i] && nearB.ink[i];
    bNearA += b.ink[i] && nearA.ink[i];
  }
  const std::size_t inA = a.Inked(), inB = b.Inked();
  if (inA == 0 && inB == 0) return 1;
  if (inA == 0 || inB == 0) return 0;
  return std::min(static_cast<double>(aNearB) / static_cast<double>(inA), static_cast<double>(bNearA) / static_cast<double>(inB));
}

}  // namespace naive
