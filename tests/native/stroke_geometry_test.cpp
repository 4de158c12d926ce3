#include "core/stroke_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/stroke_data.h"
#include "fixtures/heavy_strokes.h"
#include "native/data_file_bytes.h"
#include "oracles/naive_stroke_raster.h"

namespace {

using core::StrokePath;
using core::StrokePoint;

// Curves of the kinds the data has: 一's long gentle stroke, あ's loop with
// sharp turns, a dot whose four segments make a small circle, and a
// straight segment (no bend at all).
const std::vector<StrokePath>& Strokes() {
  static const std::vector<StrokePath> strokes = {
      {{11, 54.25}, {4.25, 54.13},
       {{{14.19, 54.87}, {17.25, 55.0}, {20.73, 54.75}},
        {{41.37, 53.25}, {71.12, 49.63}, {89.31, 49.51}},
        {{92.91, 49.49}, {95.08, 49.75}, {96.88, 50.0}}}},
      {{65.63, 44.12}, {57.51, 42},
       {{{66.38, 45.24}, {66.79, 48.51}, {66.13, 50.24}},
        {{61.51, 62.5}, {54.89, 74.0}, {40.76, 86.0}},
        {{33.9, 91.83}, {24.88, 89.75}, {24.51, 77.62}},
        {{24.17, 66.75}, {37.89, 54.5}, {56.89, 50.88}},
        {{69.31, 48.51}, {83.89, 52.26}, {87.39, 63.63}},
        {{91.44, 76.81}, {83.63, 90.0}, {66.51, 94.12}}}},
      {{54.5, 88}, {45, 88},
       {{{53.67, 88}, {53, 88.67}, {53, 89.5}},
        {{53, 90.33}, {53.67, 91}, {54.5, 91}},
        {{55.33, 91}, {56, 90.33}, {56, 89.5}},
        {{56, 88.67}, {55.33, 88}, {54.5, 88}}}},
      {{10, 10}, {5, 5}, {{{20, 20}, {30, 30}, {40, 40}}}},
  };
  return strokes;
}

std::vector<naive::Point> AsNaive(const std::vector<StrokePoint>& points) {
  std::vector<naive::Point> out;
  for (const StrokePoint& p : points) out.push_back({p.x, p.y});
  return out;
}

TEST(FlattenStrokeTest, StaysWithinTheToleranceOfTheCurveBothWays) {
  for (const double tolerance : {0.5, 0.05, 0.005}) {
    for (std::size_t s = 0; s < Strokes().size(); ++s) {
      SCOPED_TRACE(testing::Message() << "stroke " << s << ", tolerance " << tolerance);
      const std::vector<naive::Point> flat = AsNaive(core::FlattenStroke(Strokes()[s], tolerance));
      const std::vector<naive::Point> dense = naive::DenseStroke(Strokes()[s], 8);
      // The dense line is itself within a hair of the curve.
      const double slack = 1e-3;
      double worst = 0;
      for (const naive::Point& p : dense) worst = std::max(worst, naive::DistanceToPolyline(p, flat));
      EXPECT_LE(worst, tolerance + slack);
      for (const naive::Point& p : flat) EXPECT_LE(naive::DistanceToPolyline(p, dense), slack);
      EXPECT_DOUBLE_EQ(flat.front().x, Strokes()[s].start.x);
      EXPECT_DOUBLE_EQ(flat.back().y, Strokes()[s].segments.back().end.y);
    }
  }
}

TEST(FlattenStrokeTest, UsesFewPointsForALooseToleranceAndOneStepForAStraightSegment) {
  EXPECT_EQ(core::FlattenStroke(Strokes()[3], 0.01).size(), 2u);
  const std::size_t loose = core::FlattenStroke(Strokes()[1], 0.5).size();
  const std::size_t fine = core::FlattenStroke(Strokes()[1], 0.005).size();
  EXPECT_LT(loose, 40u);
  EXPECT_GT(fine, 3 * loose);
  // No tolerance at all is bounded, not endless.
  EXPECT_LE(core::FlattenStroke(Strokes()[1], 0).size(), 1u + 6u * 256u);
}

TEST(PolylinePrefixTest, CoversTheFractionOfTheLength) {
  const std::vector<StrokePoint> line = core::FlattenStroke(Strokes()[1], 0.05);
  const double length = core::PolylineLength(line);
  const struct {
    double fraction;
    double expectedShare;
  } cases[] = {{-1, 0}, {0, 0}, {0.001, 0.001}, {0.25, 0.25}, {0.5, 0.5}, {0.999, 0.999}, {1, 1}, {2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    const std::vector<StrokePoint> prefix = core::PolylinePrefix(line, c.fraction);
    ASSERT_FALSE(prefix.empty());
    EXPECT_EQ(prefix.front(), line.front());
    EXPECT_NEAR(core::PolylineLength(prefix), c.expectedShare * length, 1e-9);
    // Every point of the prefix lies on the whole line.
    for (const StrokePoint& p : prefix) EXPECT_LE(naive::DistanceToPolyline({p.x, p.y}, AsNaive(line)), 1e-9);
  }
  EXPECT_TRUE(core::PolylinePrefix({}, 0.5).empty());
}

TEST(FlattenStrokeTest, InksTheSamePixelsAsTheDenseCurve) {
  // At the size of a maximised window's square, with the tolerance the
  // canvas uses (a quarter pixel).
  const double side = 700;
  const double tolerance = 0.25 * core::kStrokeBox / side;
  naive::Raster flat = naive::EmptyRaster(700, 700);
  naive::Raster dense = naive::EmptyRaster(700, 700);
  std::vector<std::vector<naive::Point>> flatLines;
  for (const StrokePath& stroke : Strokes()) flatLines.push_back(AsNaive(core::FlattenStroke(stroke, tolerance)));
  naive::InkPolylines(flat, flatLines, 0, 0, side);
  naive::InkCharacter(dense, Strokes(), 0, 0, side);
  ASSERT_GT(dense.Inked(), 1000u);
  EXPECT_GE(naive::Overlap(flat, dense), 0.99);
}

}  // namespace

namespace {

TEST(NaiveRasterTest, OverlapWithinAPixelForgivesAnEdgeButNotAMissingStroke) {
  const std::vector<StrokePath> strokes = {
      {{10, 50}, {0, 0}, {{{30, 50}, {60, 50}, {90, 50}}}},
      {{50, 10}, {0, 0}, {{{50, 30}, {50, 60}, {50, 90}}}},
  };
  naive::Raster thin = naive::EmptyRaster(218, 218), wide = naive::EmptyRaster(218, 218);
  naive::InkCharacter(thin, strokes, 0, 0, 218);
  wide = naive::Grown(thin, 1);
  EXPECT_LT(naive::Overlap(thin, wide), 0.9);
  EXPECT_GE(naive::OverlapWithinAPixel(thin, wide), 0.99);
  naive::Raster one = naive::EmptyRaster(218, 218);
  naive::InkCharacter(one, {strokes[0]}, 0, 0, 218);
  EXPECT_LT(naive::OverlapWithinAPixel(one, thin), 0.6);
  // Moved by more than a stroke's width: a pixel's give does not cover it.
  naive::Raster moved = naive::EmptyRaster(218, 218);
  naive::InkCharacter(moved, strokes, 8, 8, 218);
  EXPECT_LT(naive::OverlapWithinAPixel(moved, thin), 0.6);
}

}  // namespace

namespace {

// One bound for every drawing of a character's strokes (the play, the
// sheet at the printer's resolution): every character of the data fits it
// with room to spare, a crafted file's character is refused before it is
// flattened, and the bound holds to the point.
TEST(CharacterPointsTest, TheDataFitsTheBoundAndACraftedCharacterDoesNot) {
  const std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_STROKES_FULL);
  ASSERT_TRUE(bytes.has_value());
  const core::StrokeTable table(*bytes);
  ASSERT_EQ(table.State(), core::KanjiDataState::kOk);
  std::size_t heaviest = 0;
  for (std::size_t i = 0; i < table.Size(); ++i) {
    std::size_t points = 0;
    const std::vector<StrokePath> strokes = table.Find(table.CodePointAt(i)).value();
    for (const StrokePath& stroke : strokes) points += core::MostFlattenedPoints(stroke);
    heaviest = std::max(heaviest, points);
    ASSERT_TRUE(core::FlattensWithinBound(strokes)) << "character " << i;
  }
  std::printf("[ figures  ] the heaviest character flattens into at most %zu points\n", heaviest);
  EXPECT_LE(2 * heaviest, core::kMostCharacterPoints);

  const core::StrokeTable crafted(fixtures::HeavyStrokesFile(U'一', 5));
  ASSERT_EQ(crafted.State(), core::KanjiDataState::kOk) << "the reader takes it as sound";
  const std::vector<StrokePath> heavy = crafted.Find(U'一').value();
  EXPECT_FALSE(core::FlattensWithinBound(heavy));
  EXPECT_FALSE(core::FlattenCharacter(heavy, 0.05).has_value());
}

// A stroke of 255 segments each bent from one side of the box to the other,
// as a crafted file can hold: at a sheet's printer resolution (a box of
// 18 mm at 600 dpi, a quarter pixel's tolerance) a few of them flatten into
// more points than the bound, so the bound is what keeps a row's work small.
TEST(CharacterPointsTest, ACraftedCharacterWouldFlattenIntoMorePointsThanTheBoundAtAPrintersResolution) {
  StrokePath zigzag{{0, 0}, {0, 0}, {}};
  for (int k = 0; k < 255; ++k) zigzag.segments.push_back({{109, 0}, {0, 109}, {k % 2 ? 0.0 : 109.0, 0}});
  const std::vector<StrokePath> character(5, zigzag);
  const double side = 18 * 600 / 25.4;
  const double tolerance = 0.25 * core::kStrokeBox / side;
  std::size_t unbounded = 0;
  for (const StrokePath& stroke : character) unbounded += core::FlattenStroke(stroke, tolerance).size();
  EXPECT_GT(unbounded, core::kMostCharacterPoints) << "the case shows nothing";
  EXPECT_FALSE(core::FlattenCharacter(character, tolerance).has_value());
  // One such stroke is within the bound, and flattens as the stroke alone does.
  const auto one = core::FlattenCharacter(std::span(character).first(1), tolerance);
  ASSERT_TRUE(one.has_value());
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ(one->front(), core::FlattenStroke(zigzag, tolerance));
}

TEST(CharacterPointsTest, TheBoundHoldsToThePoint) {
  // The most a stroke can make is one point and 256 a segment: a stroke of
  // 255 segments and 255 dots make the bound exactly, one dot more is over.
  StrokePath long255{{10, 10}, {5, 5}, {}};
  for (int k = 0; k < 255; ++k) long255.segments.push_back({{20, 90}, {90, 20}, {k % 2 ? 10.0 : 100.0, 10}});
  const StrokePath dot{{50, 50}, {45, 45}, {}};
  struct Case {
    const char* label;
    std::size_t dots;
    bool within;
  } const cases[] = {{"at the bound", 255, true}, {"one point over", 256, false}, {"well within", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<StrokePath> strokes{long255};
    strokes.insert(strokes.end(), c.dots, dot);
    std::size_t most = 0;
    for (const StrokePath& stroke : strokes) most += core::MostFlattenedPoints(stroke);
    EXPECT_EQ(most <= core::kMostCharacterPoints, c.within) << most;
    EXPECT_EQ(core::FlattensWithinBound(strokes), c.within);
    const auto flat = core::FlattenCharacter(strokes, 0);
    ASSERT_EQ(flat.has_value(), c.within);
    if (!flat) continue;
    std::size_t points = 0;
    for (const auto& line : *flat) points += line.size();
    EXPECT_LE(points, core::kMostCharacterPoints) << "no tolerance makes more";
  }
}

}  // namespace
