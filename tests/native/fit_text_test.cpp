// "Fit the whole phrase": the largest size up to the height rule's at which
// the phrase fits the window's width, found with few measurements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/fit_text.h"
#include "core/font_size.h"
#include "oracles/naive_fit_text.h"

namespace {

// Width in pixels of a text of `units` characters at `points` and `dpi`.
using WidthRule = std::function<std::int64_t(std::size_t units, int points, int dpi)>;

int Pixels(int points, int dpi) { return core::CharacterHeightForPoints(points, dpi); }

// A measuring function that records what it is asked.
class Ruler {
 public:
  Ruler(WidthRule rule, int dpi) : rule_(std::move(rule)), dpi_(dpi) {}

  core::TextWidthAtPoints Function() {
    // The lambda holds a pointer to this Ruler, so the Ruler must stay alive and in place while
    // the function is in use. Calls are counted in total and by size; the tests read those counts
    // as the cost of a search.
    return [this](std::u16string_view text, int points) {
      ++calls_;
      ++measured_[points];
      return static_cast<int>(rule_(text.size(), points, dpi_));
    };
  }

  // Asks the rule without counting, so the checks after a search leave its numbers alone.
  std::int64_t WidthAt(std::size_t units, int points) const { return rule_(units, points, dpi_); }
  int Calls() const { return calls_; }
  bool Measured(int points) const { return measured_.contains(points); }
  // Gives 0 when nothing was measured and 1 when no size was measured twice.
  int MostTimesOneSize() const {
    int most = 0;
    for (const auto& [points, times] : measured_) most = std::max(most, times);
    return most;
  }

 private:
  WidthRule rule_;
  int dpi_;
  int calls_ = 0;
  std::map<int, int> measured_;
};

struct Shape {
  const char* label;
  WidthRule rule;
  // False where a larger size can come out narrower. The largest fitting size may then lie beyond
  // one that does not fit, so the test asks for a local answer there and skips the comparison with
  // the naive search.
  bool monotonic;
};

// Per-glyph advances of a proportional font in thousandths of an em.
constexpr int kAdvances[] = {1000, 1000, 556, 278, 1000, 611, 333, 1000, 500, 722, 1000};

const Shape kShapes[] = {
    {"exactly proportional: kanji one em wide",
     [](std::size_t units, int points, int dpi) {
       return static_cast<std::int64_t>(units) * points * dpi / 72;
     },
     true},
    {"each glyph rounded to whole pixels, as GDI advances are",
     [](std::size_t units, int points, int dpi) {
       const int ppem = Pixels(points, dpi);
       std::int64_t width = 0;
       // Adding 500 before dividing by 1000 rounds to the nearest pixel: an advance of 556 at 20
       // pixels per em is 11,120, which gives 11. Rounding glyph by glyph lets the total drift
       // from the proportional width.
       for (std::size_t i = 0; i < units; ++i) width += (kAdvances[i % std::size(kAdvances)] * ppem + 500) / 1000;
       return width;
     },
     true},
    {"rounded up, with an overhang",
     [](std::size_t units, int points, int dpi) {
       return static_cast<std::int64_t>(std::ceil(1.37 * static_cast<double>(units * points) * dpi / 96)) + 3;
     },
     true},
    {"steps: only every fourth size is a new font",
     [](std::size_t units, int points, int dpi) {
       // Sizes 5 to 8 all measure as 8, so the width stands still over four sizes. The answer has
       // to be the last size of such a step, not just one that fits.
       const int snapped = (points + 3) / 4 * 4;
       return static_cast<std::int64_t>(units) * snapped * dpi / 72;
     },
     true},
    {"grows faster than proportionally",
     [](std::size_t units, int points, int dpi) {
       const std::int64_t ppem = Pixels(points, dpi);
       // At 300 pixels per em the second term equals the first, so the width is twice the
       // proportional one.
       return static_cast<std::int64_t>(units) * (ppem + ppem * ppem / 300);
     },
     true},
    {"grows slower than proportionally",
     [](std::size_t units, int points, int dpi) {
       return static_cast<std::int64_t>(static_cast<double>(units) * 30 * std::sqrt(Pixels(points, dpi)));
     },
     true},
    {"jitter of one pixel either way",
     [](std::size_t units, int points, int dpi) {
       // The number is computed from the size alone, so one size measures the same each time; the
       // unsigned product may wrap. The remainder 0, 1 or 2 less 1 gives -1, 0 or 1, and the max
       // below keeps the width from going negative.
       const std::int64_t jitter = static_cast<std::int64_t>((static_cast<std::uint32_t>(points) * 2654435761u) >> 13) % 3 - 1;
       return std::max<std::int64_t>(0, static_cast<std::int64_t>(units) * points * dpi / 72 + jitter);
     },
     false},
    {"jitter of a twentieth either way",
     [](std::size_t units, int points, int dpi) {
       const std::int64_t base = static_cast<std::int64_t>(units) * points * dpi / 72;
       // For a base of 400 the spread is 21, and the width lies between 379 and 421. The + 1 keeps
       // some jitter when the base is below 20.
       const std::int64_t spread = base / 20 + 1;
       const auto noise = static_cast<std::int64_t>((static_cast<std::uint32_t>(points) * 2246822519u) >> 7);
       return base + noise % (2 * spread + 1) - spread;
     },
     false},
};

const int kHeights[] = {1, 2, 7, 50, 133, 300, 768, 1080, 2160};
const int kWidths[] = {-5, 0, 1, 10, 37, 200, 640, 1366, 3840};
const std::size_t kLengths[] = {1, 4, 17, 200, 1000};
const int kDpis[] = {96, 144};

std::string Label(const Shape& shape, std::size_t units, int width, int height, int dpi) {
  return std::string(shape.label) + ": " + std::to_string(units) + " characters in " + std::to_string(width) + "x" +
         std::to_string(height) + " at " + std::to_string(dpi) + " dpi";
}

// The promises of the header, for every shape of width, and the same answer
// as trying every size downwards wherever the width grows with the size.
TEST(FitTextPoints, AgreesWithTryingEverySizeDownwards) {
  for (const Shape& shape : kShapes) {
    for (std::size_t units : kLengths) {
      const std::u16string text(units, u'鬱');
      for (int dpi : kDpis) {
        for (int height : kHeights) {
          for (int width : kWidths) {
            SCOPED_TRACE(Label(shape, units, width, height, dpi));
            const int heightPoints = core::FontPointsForClientHeight(height, dpi);
            Ruler ruler(shape.rule, dpi);
            const int points = core::FitTextPoints(text, width, height, dpi, ruler.Function());

            // There is no size for such a height, so the range checks below would fail; zero and
            // no measurement are expected instead.
            if (heightPoints == 0) {
              EXPECT_EQ(points, 0);
              EXPECT_EQ(ruler.Calls(), 0);
              continue;
            }
            ASSERT_GE(points, 1);
            ASSERT_LE(points, heightPoints);
            EXPECT_EQ(ruler.MostTimesOneSize(), 1);
            ASSERT_TRUE(ruler.Measured(points));
            const bool fits = ruler.WidthAt(units, points) <= width;
            EXPECT_TRUE(fits || points == 1);
            // The next size up must have been measured and found too wide. This holds for the
            // jittering shapes as well, where a still larger size might fit again, so it asks for
            // less than the naive comparison below.
            if (fits && points < heightPoints) {
              EXPECT_TRUE(ruler.Measured(points + 1));
              EXPECT_GT(ruler.WidthAt(units, points + 1), width);
            }
            if (shape.monotonic) {
              Ruler naiveRuler(shape.rule, dpi);
              EXPECT_EQ(points, naive::FitTextPoints(text, width, height, dpi, naiveRuler.Function()));
            }
          }
        }
      }
    }
  }
}

TEST(FitTextPoints, KeepsTheHeightRulesSizeWhenTheTextFits) {
  struct Case {
    const char* label;
    std::u16string text;
    int width;
    int height;
    int dpi;
  };
  // The last case sits on the edge: 100 pixels give 75 points, and 4 * 75 * 96 / 72 is 400, equal
  // to the width. Equal counts as fitting, so one measurement settles it.
  const Case cases[] = {
      {"a kanji in a square window", u"鬱", 300, 300, 96},
      {"a kanji at 144 dpi", u"鬱", 300, 300, 144},
      {"four kanji in a wide window", u"薔薇鬱蒼", 1200, 300, 96},
      {"just fits: 400 pixels in 400", u"薔薇鬱蒼", 400, 100, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ruler ruler(kShapes[0].rule, c.dpi);
    EXPECT_EQ(core::FitTextPoints(c.text, c.width, c.height, c.dpi, ruler.Function()),
              core::FontPointsForClientHeight(c.height, c.dpi));
    EXPECT_EQ(ruler.Calls(), 1);
  }
}

TEST(FitTextPoints, MeasuresNothingWithoutATextOrAHeight) {
  struct Case {
    const char* label;
    std::u16string text;
    int width;
    int height;
    int expected;
  };
  // 400 pixels at 96 dpi are 400 * 72 / 96 = 300 points; an empty text keeps that size whatever
  // the width.
  const Case cases[] = {
      {"an empty text follows the height", u"", 10, 400, 300},
      {"an empty text in no width", u"", 0, 400, 300},
      {"no height: a minimised window", u"薔薇", 0, 0, 0},
      {"a negative height", u"薔薇", 100, -20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ruler ruler(kShapes[0].rule, 96);
    EXPECT_EQ(core::FitTextPoints(c.text, c.width, c.height, 96, ruler.Function()), c.expected);
    EXPECT_EQ(ruler.Calls(), 0);
  }
}

TEST(FitTextPoints, GivesOnePointWhenNothingFits) {
  // At width 5 one point does fit, as 4 * 96 / 72 is 5 in whole numbers, while two points need 10.
  // At the smaller widths 1 is the fallback.
  for (int width : {-1, 0, 1, 5}) {
    SCOPED_TRACE(width);
    Ruler ruler(kShapes[0].rule, 96);
    EXPECT_EQ(core::FitTextPoints(u"薔薇鬱蒼", width, 1000, 96, ruler.Function()), 1);
    EXPECT_TRUE(ruler.Measured(1));
  }
}

// Each measurement creates a font, so their number is the cost. For widths
// close to proportional the search needs the height rule's size, the
// estimate and its neighbour, where trying every size downwards needs
// hundreds on a large screen.
TEST(FitTextPoints, MeasuresFarLessThanTryingEverySize) {
  struct Case {
    const char* label;
    std::size_t units;
    int width;
    int height;
    int dpi;
  };
  const Case cases[] = {
      {"a phrase twice the window's width", 8, 1920, 1080, 96},
      {"a sentence in a maximised window", 40, 1920, 1080, 96},
      {"a sentence on a 4K screen at 150 %", 40, 3840, 2160, 144},
      {"the longest phrase", 1000, 3840, 2160, 96},
      {"a long word in a tall narrow window", 6, 300, 2000, 96},
  };
  // Takes the first three entries of kShapes, the ones close to proportional, so their order in
  // that array matters here.
  for (std::size_t shape = 0; shape < 3; ++shape) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kShapes[shape].label) + ": " + c.label);
      const std::u16string text(c.units, u'鬱');
      Ruler fast(kShapes[shape].rule, c.dpi);
      Ruler stepByStep(kShapes[shape].rule, c.dpi);
      const int points = core::FitTextPoints(text, c.width, c.height, c.dpi, fast.Function());
      EXPECT_EQ(points, naive::FitTextPoints(text, c.width, c.height, c.dpi, stepByStep.Function()));
      EXPECT_LE(fast.Calls(), 4);
      // Keeps the cases large enough for the comparison to mean something. In the first case with
      // the first shape, the height allows 810 points and the width 180, so stepping down goes
      // through more than 600 sizes.
      EXPECT_GE(stepByStep.Calls(), 100);
    }
  }
}

// Widths that interpolation misjudges still cost a number of measurements
// that grows with the logarithm of the size, not with the size.
TEST(FitTextPoints, MeasuresLogarithmicallyForAnyShape) {
  for (const Shape& shape : kShapes) {
    for (std::size_t units : kLengths) {
      const std::u16string text(units, u'鬱');
      for (int height : kHeights) {
        for (int width : kWidths) {
          SCOPED_TRACE(Label(shape, units, width, height, 96));
          const int heightPoints = core::FontPointsForClientHeight(height, 96);
          Ruler ruler(shape.rule, 96);
          core::FitTextPoints(text, width, height, 96, ruler.Function());
          // The + 1 keeps the logarithm defined for a height of no points, where the bound is 6.
          // For 810 points log2(811) rounds up to 10 and the bound is 26.
          const int bound = 6 + 2 * static_cast<int>(std::ceil(std::log2(heightPoints + 1)));
          EXPECT_LE(ruler.Calls(), bound);
        }
      }
    }
  }
}

}  // namespace
