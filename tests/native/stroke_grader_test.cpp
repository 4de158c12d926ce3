#include "core/stroke_grader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/stroke_geometry.h"
#include "core/word_writing.h"
#include "native/data_file_bytes.h"
#include "native/hand_drawings.h"

namespace {

using core::InkPoint;
using core::InkSquare;
using core::InkStroke;
using core::StrokeGrader;
using core::StrokePath;
using core::StrokeVerdict;
using handdrawn::Hand;

constexpr double kCanvas = 300;
constexpr InkSquare kSquare{0, 0, kCanvas};

const core::StrokeTable& Strokes() {
  static const core::StrokeTable table = [] {
    std::optional<std::string> bytes = testdata::ReadFile(MIHARUKA_STROKES_FULL);
    if (!bytes) ADD_FAILURE() << "the build did not leave " << MIHARUKA_STROKES_FULL;
    return core::StrokeTable(bytes.value_or(std::string()));
  }();
  return table;
}

std::vector<StrokePath> Model(char32_t c) {
  std::optional<std::vector<StrokePath>> model = Strokes().Find(c);
  if (!model) ADD_FAILURE() << "strokes.dat has no U+" << std::hex << static_cast<std::uint32_t>(c);
  return model.value_or(std::vector<StrokePath>{});
}

const char* Name(StrokeVerdict verdict) {
  switch (verdict) {
    case StrokeVerdict::kTaken: return "taken";
    case StrokeVerdict::kRefused: return "refused";
    case StrokeVerdict::kBackwards: return "backwards";
    case StrokeVerdict::kTooEarly: return "too early";
  }
  return "?";
}

InkStroke Reversed(InkStroke stroke) { return InkStroke(stroke.rbegin(), stroke.rend()); }

// The model stroke as drawn on the canvas, moved by (dx, dy) pixels.
InkStroke ModelInk(const StrokeGrader& grader, std::size_t stroke, float dx = 0, float dy = 0) {
  InkStroke ink = grader.ModelStrokeInk(stroke);
  for (InkPoint& p : ink) p = {p.x + dx, p.y + dy};
  return ink;
}

// The part of `ink` from `from` to `to` of its length (0 to 1), or beyond
// its end along its last direction for `to` above 1.
InkStroke Stretch(const InkStroke& ink, double to) {
  std::vector<core::StrokePoint> line;
  for (const InkPoint& p : ink) line.push_back({p.x, p.y});
  InkStroke out;
  if (to <= 1) {
    for (const core::StrokePoint& p : core::PolylinePrefix(line, to)) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
  }
  out = ink;
  const core::StrokePoint a = line.front(), b = line.back();
  const double extra = to - 1;
  out.push_back({static_cast<float>(b.x + (b.x - a.x) * extra), static_cast<float>(b.y + (b.y - a.y) * extra)});
  return out;
}

// `ink` turned by `degrees` (clockwise on the screen) about its middle.
InkStroke Turned(const InkStroke& ink, double degrees) {
  double mx = 0, my = 0;
  for (const InkPoint& p : ink) {
    mx += p.x / static_cast<double>(ink.size());
    my += p.y / static_cast<double>(ink.size());
  }
  const double a = degrees * 3.14159265358979 / 180;
  InkStroke out;
  for (const InkPoint& p : ink) {
    const double x = p.x - mx, y = p.y - my;
    out.push_back({static_cast<float>(mx + x * std::cos(a) - y * std::sin(a)),
                   static_cast<float>(my + x * std::sin(a) + y * std::cos(a))});
  }
  return out;
}

// Each stroke of the drawing in turn; the verdicts as names.
std::vector<std::string> GradeAll(StrokeGrader& grader, const std::vector<InkStroke>& drawing) {
  std::vector<std::string> verdicts;
  for (const InkStroke& stroke : drawing) verdicts.push_back(Name(grader.Grade(stroke).verdict));
  return verdicts;
}

// --- The right strokes -------------------------------------------------------

struct RightCase {
  const char* label;
  char32_t character;
  Hand hand;
  std::uint32_t seed;
};

class RightStrokes : public ::testing::TestWithParam<RightCase> {};

TEST_P(RightStrokes, EveryStrokeInOrderIsTakenWithNoMiss) {
  const RightCase& c = GetParam();
  const std::vector<StrokePath> model = Model(c.character);
  ASSERT_FALSE(model.empty());
  StrokeGrader grader(model, kSquare);
  const std::vector<std::string> verdicts = GradeAll(grader, handdrawn::Draw(model, c.hand, c.seed, kCanvas));
  EXPECT_EQ(verdicts, std::vector<std::string>(model.size(), "taken"));
  EXPECT_TRUE(grader.Done());
  EXPECT_EQ(grader.Misses(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RightStrokes,
    ::testing::Values(RightCase{"three_neat", U'三', Hand::kNeat, 1}, RightCase{"three_hasty", U'三', Hand::kHasty, 2},
                      RightCase{"river_neat", U'川', Hand::kNeat, 3}, RightCase{"river_hasty", U'川', Hand::kHasty, 4},
                      RightCase{"sea_water_dots_hasty", U'海', Hand::kHasty, 5},
                      RightCase{"small_hook_and_dots_hasty", U'小', Hand::kHasty, 6},
                      RightCase{"heart_dots_and_curve_hasty", U'心', Hand::kHasty, 7},
                      RightCase{"second_turn_hasty", U'乙', Hand::kHasty, 8},
                      RightCase{"hiragana_a_hasty", U'あ', Hand::kHasty, 9},
                      RightCase{"gloom_29_strokes_neat", U'鬱', Hand::kNeat, 10},
                      RightCase{"gloom_29_strokes_hasty", U'鬱', Hand::kHasty, 11},
                      RightCase{"write_many_horizontals_hasty", U'書', Hand::kHasty, 12},
                      RightCase{"gloom_rough", U'鬱', Hand::kRough, 13}),
    [](const ::testing::TestParamInfo<RightCase>& info) { return std::string(info.param.label); });

TEST(StrokeGraderPlacement, AHandWritingSmallerAndLowerIsFollowedByTheStrokesTaken) {
  // The character drawn at 85 % of the square's size in its lower right
  // corner: its first strokes are within the room the square alone gives,
  // the later ones only where the strokes taken place the character.
  for (const char32_t c : {U'書', U'鬱', U'三'}) {
    const std::vector<StrokePath> model = Model(c);
    std::vector<InkStroke> drawing = handdrawn::Draw(model, Hand::kNeat, 1, kCanvas);
    for (InkStroke& stroke : drawing) {
      for (InkPoint& p : stroke) p = {p.x * 0.85f + 30, p.y * 0.85f + 30};
    }
    StrokeGrader grader(model, kSquare);
    EXPECT_EQ(GradeAll(grader, drawing), std::vector<std::string>(model.size(), "taken"))
        << static_cast<std::uint32_t>(c);
  }
}

TEST(StrokeGraderPlacement, AHastyCharacterWrittenOffTheSquaresMiddleIsTaken) {
  // 6 % of the square right and down: the first stroke, which nothing
  // but the square places, has the room for it; the strokes taken place
  // the rest.
  for (const char32_t c : {U'書', U'海', U'心', U'鬱', U'右', U'あ'}) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
      const std::vector<StrokePath> model = Model(c);
      std::vector<InkStroke> drawing = handdrawn::Draw(model, Hand::kHasty, seed, kCanvas);
      for (InkStroke& stroke : drawing) {
        for (InkPoint& p : stroke) p = {p.x + 18, p.y + 18};
      }
      StrokeGrader grader(model, kSquare);
      EXPECT_EQ(GradeAll(grader, drawing), std::vector<std::string>(model.size(), "taken"))
          << static_cast<std::uint32_t>(c) << " seed " << seed;
    }
  }
}

TEST(StrokeGraderPlacement, TheSquareCanLieAnywhereOnTheDrawingArea) {
  const std::vector<StrokePath> model = Model(U'川');
  const InkSquare square{500, -40, 109};
  StrokeGrader grader(model, square);
  std::vector<InkStroke> drawing = handdrawn::Draw(model, Hand::kHasty, 3, 109);
  for (InkStroke& stroke : drawing) {
    for (InkPoint& p : stroke) p = {p.x + 500, p.y - 40};
  }
  EXPECT_EQ(GradeAll(grader, drawing), std::vector<std::string>(3, "taken"));
  // The model drawn in place of the ink lies in the same square.
  for (const InkPoint& p : grader.ModelStrokeInk(0)) {
    EXPECT_GE(p.x, 500);
    EXPECT_LE(p.x, 609);
    EXPECT_GE(p.y, -40);
    EXPECT_LE(p.y, 69);
  }
}

// --- The wrong strokes -------------------------------------------------------

struct WrongCase {
  const char* label;
  char32_t character;
  std::size_t takenFirst;   // strokes drawn rightly before
  std::string wrong;        // what is drawn then (see WrongStroke)
  char32_t other;           // the character "stroke N" is of, 0: this one
  StrokeVerdict verdict;
  std::size_t stroke;       // the grade's stroke
};

// The wrong stroke the case names, drawn neatly in the square: "stroke N"
// of the character, the expected one backwards or turned a quarter round
// about its middle, cut to less than half,
// drawn on to twice its length, far right of its place, a click on its start;
// or stroke N of another character, where that character has it.
InkStroke WrongStroke(const StrokeGrader& grader, const std::string& wrong, char32_t other) {
  if (other != 0) {
    const StrokeGrader ofOther(Model(other), kSquare);
    return ModelInk(ofOther, std::stoul(wrong.substr(7)) - 1);
  }
  const std::size_t expected = grader.Taken();
  if (wrong.rfind("stroke ", 0) == 0) return ModelInk(grader, std::stoul(wrong.substr(7)) - 1);
  if (wrong == "backwards") return Reversed(ModelInk(grader, expected));
  if (wrong == "quarter turn") return Turned(ModelInk(grader, expected), 90);
  if (wrong == "half") return Stretch(ModelInk(grader, expected), 0.45);
  if (wrong == "double") return Stretch(ModelInk(grader, expected), 2.1);
  if (wrong == "far right") return ModelInk(grader, expected, 0.3f * static_cast<float>(kCanvas), 0);
  if (wrong == "click") {
    const InkPoint at = ModelInk(grader, expected).front();
    return {at};
  }
  ADD_FAILURE() << "no such wrong stroke: " << wrong;
  return {};
}

class WrongStrokes : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongStrokes, AreRefusedAndSaidWhatTheyAre) {
  const WrongCase& c = GetParam();
  const std::vector<StrokePath> model = Model(c.character);
  ASSERT_GT(model.size(), c.takenFirst);
  StrokeGrader grader(model, kSquare);
  const std::vector<InkStroke> drawing = handdrawn::Draw(model, Hand::kHasty, 21, kCanvas);
  for (std::size_t s = 0; s < c.takenFirst; ++s) ASSERT_EQ(grader.Grade(drawing[s]).verdict, StrokeVerdict::kTaken);
  const core::StrokeGrade grade = grader.Grade(WrongStroke(grader, c.wrong, c.other));
  EXPECT_STREQ(Name(grade.verdict), Name(c.verdict));
  EXPECT_EQ(grade.stroke, c.stroke);
  EXPECT_EQ(grader.Taken(), c.takenFirst) << "a refused stroke is not taken";
  EXPECT_EQ(grader.Misses(), 1);
  // The right stroke is still taken after it.
  EXPECT_EQ(grader.Grade(drawing[c.takenFirst]).verdict, StrokeVerdict::kTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrongStrokes,
    ::testing::Values(
        WrongCase{"three_middle_first", U'三', 0, "stroke 2", 0, StrokeVerdict::kTooEarly, 1},
        WrongCase{"three_bottom_first", U'三', 0, "stroke 3", 0, StrokeVerdict::kTooEarly, 2},
        WrongCase{"three_bottom_before_middle", U'三', 1, "stroke 3", 0, StrokeVerdict::kTooEarly, 2},
        WrongCase{"river_right_first", U'川', 0, "stroke 3", 0, StrokeVerdict::kTooEarly, 2},
        WrongCase{"river_right_before_middle", U'川', 1, "stroke 3", 0, StrokeVerdict::kTooEarly, 2},
        WrongCase{"water_second_dot_first", U'海', 0, "stroke 2", 0, StrokeVerdict::kTooEarly, 1},
        WrongCase{"water_tick_before_second_dot", U'海', 1, "stroke 3", 0, StrokeVerdict::kTooEarly, 2},
        WrongCase{"write_lower_of_two_horizontals_first", U'書', 2, "stroke 4", 0, StrokeVerdict::kTooEarly, 3},
        WrongCase{"say_lower_of_two_horizontals_first", U'言', 2, "stroke 4", 0, StrokeVerdict::kTooEarly, 3},
        WrongCase{"water_dot_turned_a_quarter", U'海', 0, "quarter turn", 0, StrokeVerdict::kRefused, 0},
        WrongCase{"heart_last_dot_turned_a_quarter", U'心', 3, "quarter turn", 0, StrokeVerdict::kRefused, 3},
        WrongCase{"three_top_backwards", U'三', 0, "backwards", 0, StrokeVerdict::kBackwards, 0},
        WrongCase{"river_middle_backwards", U'川', 1, "backwards", 0, StrokeVerdict::kBackwards, 1},
        WrongCase{"water_dot_backwards", U'海', 0, "backwards", 0, StrokeVerdict::kBackwards, 0},
        WrongCase{"small_hook_backwards", U'小', 0, "backwards", 0, StrokeVerdict::kBackwards, 0},
        WrongCase{"heart_curve_backwards", U'心', 1, "backwards", 0, StrokeVerdict::kBackwards, 1},
        WrongCase{"gloom_last_backwards", U'鬱', 28, "backwards", 0, StrokeVerdict::kBackwards, 28},
        WrongCase{"three_top_half_long", U'三', 0, "half", 0, StrokeVerdict::kRefused, 0},
        WrongCase{"river_left_twice_long", U'川', 0, "double", 0, StrokeVerdict::kRefused, 0},
        WrongCase{"small_hook_half_long", U'小', 0, "half", 0, StrokeVerdict::kRefused, 0},
        WrongCase{"three_middle_far_right", U'三', 1, "far right", 0, StrokeVerdict::kRefused, 1},
        WrongCase{"three_a_vertical_of_river", U'三', 0, "stroke 3", U'川', StrokeVerdict::kRefused, 0},
        WrongCase{"river_a_horizontal_of_three", U'川', 2, "stroke 2", U'三', StrokeVerdict::kRefused, 2},
        WrongCase{"small_a_dot_of_water", U'小', 1, "stroke 1", U'海', StrokeVerdict::kRefused, 1},
        WrongCase{"three_a_click_on_its_start", U'三', 0, "click", 0, StrokeVerdict::kRefused, 0}),
    [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.label); });

TEST(StrokeGraderDirection, AStrokeTurnedAFewDegreesAboutItsMiddleIsTaken) {
  // A hasty hand's turn of each stroke on its own: 12 degrees either way,
  // on dots, hooks and long strokes alike.
  for (const char32_t c : {U'海', U'小', U'心', U'三', U'乙'}) {
    for (const double degrees : {-12.0, 12.0}) {
      const std::vector<StrokePath> model = Model(c);
      StrokeGrader grader(model, kSquare);
      for (std::size_t s = 0; s < model.size(); ++s) {
        EXPECT_EQ(grader.Grade(Turned(ModelInk(grader, s), degrees)).verdict, StrokeVerdict::kTaken)
            << static_cast<std::uint32_t>(c) << " stroke " << s + 1 << " turned " << degrees;
      }
    }
  }
}

TEST(StrokeGraderDots, AShortDabInTheDotsDirectionIsTheDotAndAClickIsNoStroke) {
  // A dot is a few units long: a third of it drawn in its direction is
  // taken; a click has no direction to judge and is refused, on its place
  // as on the next dot's.
  const std::vector<StrokePath> model = Model(U'海');
  StrokeGrader grader(model, kSquare);
  EXPECT_EQ(grader.Grade(InkStroke{ModelInk(grader, 0).front()}).verdict, StrokeVerdict::kRefused);
  EXPECT_EQ(grader.Grade(InkStroke{ModelInk(grader, 1).front()}).verdict, StrokeVerdict::kRefused);
  EXPECT_EQ(grader.Grade(Stretch(ModelInk(grader, 0), 0.35)).verdict, StrokeVerdict::kTaken);
  EXPECT_EQ(grader.Grade(Reversed(Stretch(ModelInk(grader, 1), 0.35))).verdict, StrokeVerdict::kBackwards);
  EXPECT_EQ(grader.Misses(), 3);
}

// --- Misses, the hint and taking back -------------------------------------------

TEST(StrokeGraderHint, ThreeMissesOnAStrokeLetTheNextStrokeNearItBeTaken) {
  const std::vector<StrokePath> model = Model(U'三');
  StrokeGrader grader(model, kSquare);
  // A quarter of the square to the right: beyond the usual room, near
  // enough for the hint.
  const InkStroke offPlace = ModelInk(grader, 0, 0.25f * static_cast<float>(kCanvas), 0);
  for (int miss = 1; miss <= core::kHintAfterMisses; ++miss) {
    EXPECT_FALSE(grader.Hinting());
    EXPECT_NE(grader.Grade(offPlace).verdict, StrokeVerdict::kTaken) << "miss " << miss;
    EXPECT_EQ(grader.MissesOnStroke(), miss);
  }
  EXPECT_TRUE(grader.Hinting());
  // Far away is still refused, hint or not.
  EXPECT_NE(grader.Grade(ModelInk(grader, 0, 0.7f * static_cast<float>(kCanvas), 0)).verdict, StrokeVerdict::kTaken);
  const core::StrokeGrade grade = grader.Grade(offPlace);
  EXPECT_EQ(grade.verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(grade.byHint);
  EXPECT_TRUE(grader.Hinted());
  EXPECT_FALSE(grader.Hinting()) << "the next stroke starts with no misses";
  EXPECT_EQ(grader.MissesOnStroke(), 0);
  EXPECT_EQ(grader.Misses(), core::kHintAfterMisses + 1);
  // The strokes after it are graded as usual.
  EXPECT_EQ(grader.Grade(ModelInk(grader, 1)).verdict, StrokeVerdict::kTaken);
  EXPECT_EQ(grader.Grade(ModelInk(grader, 2)).verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(grader.Done());
}

TEST(StrokeGraderTakeBack, TheLastTakenStrokeIsExpectedAgainAndTheMissesStay) {
  const std::vector<StrokePath> model = Model(U'川');
  StrokeGrader grader(model, kSquare);
  EXPECT_FALSE(grader.TakeBack()) << "nothing taken yet";
  ASSERT_EQ(grader.Grade(ModelInk(grader, 0)).verdict, StrokeVerdict::kTaken);
  ASSERT_NE(grader.Grade(ModelInk(grader, 2)).verdict, StrokeVerdict::kTaken);
  ASSERT_EQ(grader.Grade(ModelInk(grader, 1)).verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(grader.TakeBack());
  EXPECT_EQ(grader.Taken(), 1u);
  EXPECT_EQ(grader.Misses(), 1);
  // The middle stroke is expected again: the right one before it is not.
  EXPECT_EQ(grader.Grade(ModelInk(grader, 2)).verdict, StrokeVerdict::kTooEarly);
  EXPECT_EQ(grader.Grade(ModelInk(grader, 1)).verdict, StrokeVerdict::kTaken);
  EXPECT_EQ(grader.Grade(ModelInk(grader, 2)).verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(grader.Done());
  EXPECT_NE(grader.Grade(ModelInk(grader, 2)).verdict, StrokeVerdict::kTaken) << "nothing is taken once done";
  EXPECT_EQ(grader.Taken(), 3u);
}

// --- Any input -----------------------------------------------------------------

TEST(StrokeGraderInput, StrangeStrokesAreRefusedAsMissesAndGradedAlikeEveryTime) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kHuge = std::numeric_limits<float>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<InkStroke> strange = {
      {},
      {{kNaN, kNaN}},
      {{kInf, 0}, {-kInf, 0}},
      {{kHuge, kHuge}, {-kHuge, -kHuge}},
      {{1e30f, 5}, {1e30f, 6}},
      InkStroke(100000, InkPoint{150, 150}),
  };
  for (std::size_t i = 0; i < strange.size(); ++i) {
    SCOPED_TRACE(i);
    StrokeGrader grader(Model(U'三'), kSquare);
    const core::StrokeGrade first = grader.Grade(strange[i]);
    EXPECT_NE(first.verdict, StrokeVerdict::kTaken);
    EXPECT_EQ(grader.Misses(), 1);
    const core::StrokeGrade again = grader.Grade(strange[i]);
    EXPECT_EQ(again.verdict, first.verdict);
    EXPECT_EQ(again.stroke, first.stroke);
    // The right stroke is still taken after strange ones.
    EXPECT_EQ(grader.Grade(ModelInk(grader, 0)).verdict, StrokeVerdict::kTaken);
  }
  // NaN points within a stroke are passed over.
  StrokeGrader grader(Model(U'三'), kSquare);
  InkStroke withHoles = ModelInk(grader, 0);
  withHoles.insert(withHoles.begin() + 1, InkPoint{kNaN, 3});
  EXPECT_EQ(grader.Grade(withHoles).verdict, StrokeVerdict::kTaken);
  // No square of use: the unit square stands in.
  StrokeGrader unsquared(Model(U'三'), InkSquare{0, 0, -5});
  EXPECT_NE(unsquared.Grade(ModelInk(grader, 1)).verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(StrokeGrader().Done());
}

// --- The proposal and a word ----------------------------------------------------

TEST(WritingProposal, NoMissIsGoodOneOrTwoHardAHintOrMoreAgain) {
  struct Row {
    int misses;
    bool hinted;
    int grade;
  };
  const Row rows[] = {{0, false, core::kGradeGood}, {1, false, core::kGradeHard}, {2, false, core::kGradeHard},
                      {3, false, core::kGradeAgain}, {9, false, core::kGradeAgain}, {3, true, core::kGradeAgain},
                      {0, true, core::kGradeAgain}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.misses << " misses, hinted " << row.hinted);
    EXPECT_EQ(core::ProposedGrade({10, 10, row.misses, row.hinted}), row.grade);
  }
}

TEST(WordWriting, StrokesAndMissesAreCountedAcrossTheCharactersAndTakenBackAcrossThem) {
  const std::vector<StrokePath> first = Model(U'川');
  const std::vector<StrokePath> second = Model(U'三');
  core::WordWriting word({StrokeGrader(first, kSquare), StrokeGrader(second, kSquare)});
  const StrokeGrader& river = word.Character(0);
  const StrokeGrader& three = word.Character(1);
  EXPECT_EQ(word.Tally(), (core::WritingTally{6, 0, 0, false}));
  EXPECT_FALSE(word.TakeBack());
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(word.Grade(ModelInk(river, s)).verdict, StrokeVerdict::kTaken);
  EXPECT_EQ(word.Current(), 1u) << "the second character follows in the same square";
  EXPECT_NE(word.Grade(ModelInk(three, 1)).verdict, StrokeVerdict::kTaken);
  EXPECT_EQ(word.Grade(ModelInk(three, 0)).verdict, StrokeVerdict::kTaken);
  EXPECT_EQ(word.Tally(), (core::WritingTally{6, 4, 1, false}));
  EXPECT_EQ(core::ProposedGrade(word.Tally()), core::kGradeHard);
  // Back over 三's first stroke, then into 川.
  EXPECT_TRUE(word.TakeBack());
  EXPECT_EQ(word.Current(), 1u);
  EXPECT_TRUE(word.TakeBack());
  EXPECT_EQ(word.Current(), 0u);
  EXPECT_EQ(word.Tally(), (core::WritingTally{6, 2, 1, false}));
  EXPECT_EQ(word.Grade(ModelInk(river, 2)).verdict, StrokeVerdict::kTaken);
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(word.Grade(ModelInk(three, s)).verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(word.Done());
  EXPECT_EQ(word.Tally(), (core::WritingTally{6, 6, 1, false}));
  EXPECT_NE(word.Grade(ModelInk(three, 0)).verdict, StrokeVerdict::kTaken);
  // Taken back from the end, into the last character.
  EXPECT_TRUE(word.TakeBack());
  EXPECT_EQ(word.Current(), 1u);
  EXPECT_EQ(word.Tally().taken, 5u);
}

TEST(WordWriting, ACharacterWithNoStrokesIsPassedOver) {
  core::WordWriting word({StrokeGrader({}, kSquare), StrokeGrader(Model(U'一'), kSquare), StrokeGrader({}, kSquare)});
  EXPECT_EQ(word.Current(), 1u);
  EXPECT_EQ(word.Grade(ModelInk(word.Character(1), 0)).verdict, StrokeVerdict::kTaken);
  EXPECT_TRUE(word.Done());
  EXPECT_TRUE(word.TakeBack());
  EXPECT_EQ(word.Current(), 1u);
  EXPECT_FALSE(word.TakeBack());
  EXPECT_TRUE(core::WordWriting().Done());
}

}  // namespace
